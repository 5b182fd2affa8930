#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Scarrow {

// The names the leaderboard's rivals are drawn from: the text resource "RandomBotNames".
class RivalNames {
 public:
  static constexpr std::string_view RESOURCE = "RandomBotNames";

  // The names in `text`, separated by commas or line ends, without surrounding blanks; empty
  // pieces are left out, as a rival without a name would show an empty row.
  static std::vector<std::string> Parse(std::string_view text);
  // The names of the resource; none (after the resource's own log line) when it is missing.
  static std::vector<std::string> Load();
};

}  // namespace Scarrow
