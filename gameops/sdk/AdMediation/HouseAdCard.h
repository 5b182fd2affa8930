#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"
#include "gameops/sdk/AdMediation/AdMediationTypes.h"

namespace Plenth::GameOps::Sdk {

// One cross-promotion card of our own, read from a document under assets/HouseAds/.
struct HouseAdCard {
  std::string id;
  std::vector<AdFormat> formats;
  std::string title;
  std::string text;
  std::string picture;  // a sprite path, may be empty
  std::string target;   // what a click opens ("skins", "levels", "leaderboard")
  engine::Color background = engine::Color::FromBytes(0x1d, 0x2b, 0x53);
  engine::Color accent = engine::Color::FromBytes(0xff, 0xec, 0x27);
  double valueUsd = 0.0;  // what one impression is worth to us

  bool Serves(AdFormat format) const;

  // The card described by `json`; false with the reason when a required field is missing or of
  // the wrong kind. `file` names the document in the reason.
  static bool FromJson(const nlohmann::json& json, HouseAdCard& out, std::string& reason);
  // Every card document in `folder` below the asset folder, in file-name order; a document that
  // does not read or describe a card is left out with one log line.
  static std::vector<HouseAdCard> LoadFolder(std::string_view folder);
};

}  // namespace Plenth::GameOps::Sdk
