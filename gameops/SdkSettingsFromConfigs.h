#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "gameops/AppConfigs.h"
#include "gameops/sdk/AdMediation/HouseAdSettings.h"

namespace Plenth::GameOps {

// The settings of our SDK layers, read from "app_configs". A key that is missing or does not
// read as its type keeps the layer's default (AppConfigs names it in one line).
Sdk::HouseAdSettings HouseAdSettingsFrom(const AppConfigs& configs);

// A key that is missing or does not read as its type has been named by AppConfigs; the caller
// goes on with the value a fresh install would want.
template <class T>
T ConfigOr(std::optional<T> value, T fallback) {
  return value ? *value : fallback;
}

// "a;b;;c" → {"a", "b", "", "c"}; an empty text gives no entries.
std::vector<std::string> SplitList(const std::string& text);

}  // namespace Plenth::GameOps
