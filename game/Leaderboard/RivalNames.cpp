/*
 * Reads rival names from a text resource, split at commas and line ends.
 */
#include "game/Leaderboard/RivalNames.h"

#include <memory>

#include "engine/resources/TextAsset.h"

namespace Scarrow {
namespace {

std::string_view Trimmed(std::string_view piece) {
  constexpr std::string_view kBlanks = " \t\r\n\v\f";
  const auto first = piece.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return piece.substr(first, piece.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

std::vector<std::string> RivalNames::Parse(std::string_view text) {
  std::vector<std::string> names;
  while (!text.empty()) {
    const auto end = text.find_first_of(",\n");
    // With no separator left, `end` is npos and substr takes the rest. Blank pieces are skipped,
    // so "Ann, ,Bob" gives two names.
    const std::string_view name = Trimmed(text.substr(0, end));
    if (!name.empty()) names.emplace_back(name);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return names;
}

std::vector<std::string> RivalNames::Load() {
  std::shared_ptr<engine::TextAsset> asset = engine::TextAsset::LoadResource(RESOURCE);
  // A resource that fails to load gives an empty list, for which LeaderboardRivals::Generate
  // numbers every rival.
  return asset ? Parse(asset->text()) : std::vector<std::string>{};
}

}  // namespace Scarrow
