/*
 * Loads house ad cards from JSON documents and checks them field by field. LoadFolder lists and
 * sorts the documents, reads each one and passes it to FromJson, which uses the small readers
 * above it. Those report failure through a false result and a reason text, which LoadFolder logs
 * before going on to the next document. One bad document therefore costs only its own card.
 */
#include "gameops/sdk/AdMediation/HouseAdCard.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Resources.h"

namespace Plenth::GameOps::Sdk {
namespace {

// Compares against AdFormatName, so accepted names cannot drift from the ones used elsewhere. The
// match is exact, including case.
bool ReadFormat(std::string_view name, AdFormat& out) {
  for (AdFormat format : {AdFormat::Banner, AdFormat::Interstitial, AdFormat::RewardedVideo}) {
    if (name == AdFormatName(format)) {
      out = format;
      return true;
    }
  }
  return false;
}

// A missing key is a success that leaves `out` as it was, which is how the card's defaults
// survive. A key with another type, null included, is a failure.
bool ReadOptionalString(const nlohmann::json& json, const char* key, std::string& out, std::string& reason) {
  auto it = json.find(key);
  if (it == json.end()) return true;
  if (!it->is_string()) {
    reason = std::string("\"") + key + "\" is not a text";
    return false;
  }
  out = it->get<std::string>();
  return true;
}

bool ReadOptionalColor(const nlohmann::json& json, const char* key, engine::Color& out, std::string& reason) {
  std::string text;
  if (!ReadOptionalString(json, key, text, reason)) return false;
  // An empty text is treated like a missing key and keeps the default colour.
  if (text.empty()) return true;
  if (!engine::Color::TryParseHex(text, out)) {
    reason = std::string("\"") + key + "\" is not a colour like \"#1d2b53\": " + engine::Excerpt(text);
    return false;
  }
  return true;
}

}  // namespace

bool HouseAdCard::Serves(AdFormat format) const {
  return std::find(formats.begin(), formats.end(), format) != formats.end();
}

// Fills a local card and moves it to `out` only at the end, so a failure leaves the caller's card
// unchanged.
bool HouseAdCard::FromJson(const nlohmann::json& json, HouseAdCard& out, std::string& reason) {
  HouseAdCard card;
  if (!json.is_object()) {
    reason = "the document is not an object";
    return false;
  }
  auto id = json.find("id");
  if (id == json.end() || !id->is_string() || id->get<std::string>().empty()) {
    reason = "\"id\" is missing or not a text";
    return false;
  }
  card.id = id->get<std::string>();
  auto formats = json.find("formats");
  if (formats == json.end() || !formats->is_array() || formats->empty()) {
    reason = "\"formats\" is missing or not a list";
    return false;
  }
  for (const nlohmann::json& entry : *formats) {
    AdFormat format;
    // One unknown format rejects the whole card, even if the others are valid.
    if (!entry.is_string() || !ReadFormat(entry.get<std::string>(), format)) {
      reason = "unknown format " + engine::Excerpt(entry.dump()) + " (banner, interstitial or rewarded_video)";
      return false;
    }
    card.formats.push_back(format);
  }
  // Stops at the first failing field, so `reason` describes that one.
  if (!ReadOptionalString(json, "title", card.title, reason) || !ReadOptionalString(json, "text", card.text, reason) ||
      !ReadOptionalString(json, "picture", card.picture, reason) ||
      !ReadOptionalString(json, "target", card.target, reason) ||
      !ReadOptionalColor(json, "background", card.background, reason) ||
      !ReadOptionalColor(json, "accent", card.accent, reason)) {
    return false;
  }
  if (auto value = json.find("value_usd"); value != json.end()) {
    // The value may be 0 but must be finite and not negative; without the key it stays at 0.
    if (!value->is_number() || !std::isfinite(value->get<double>()) || value->get<double>() < 0.0) {
      reason = "\"value_usd\" is not a number of 0 or more";
      return false;
    }
    card.valueUsd = value->get<double>();
  }
  out = std::move(card);
  return true;
}

std::vector<HouseAdCard> HouseAdCard::LoadFolder(std::string_view folder) {
  std::vector<HouseAdCard> cards;
  std::error_code error;
  const std::filesystem::path dir = engine::Resources::Root() / folder;
  std::vector<std::string> names;
  // The error-code forms report a failure to open or advance the listing through `error` instead
  // of throwing.
  for (std::filesystem::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    // The extension is dropped here because ReadJsonFile is given it separately.
    if (it->path().extension() == ".json") names.push_back(it->path().stem().string());
  }
  // Also covers a listing that failed part-way: the names found so far are discarded and no cards
  // are returned.
  if (error) {
    engine::Log::Warning("[HouseAds] No house ad cards: cannot read the folder " + engine::Excerpt(std::string(folder)) +
                         ": " + error.message());
    return cards;
  }
  // Directory order is unspecified, so sorting gives the cards the same order on each run.
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    engine::JsonFile file;
    std::string reason;
    const std::string path = std::string(folder) + "/" + name;
    if (engine::ReadJsonFile(path, {".json"}, file, reason) != engine::JsonFileStatus::Loaded) {
      engine::Log::Warning("[HouseAds] Card left out: " + reason);
      continue;
    }
    HouseAdCard card;
    if (!FromJson(file.json, card, reason)) {
      engine::Log::Warning("[HouseAds] Card left out: " + file.file + ": " + reason);
      continue;
    }
    cards.push_back(std::move(card));
  }
  return cards;
}

}  // namespace Plenth::GameOps::Sdk
