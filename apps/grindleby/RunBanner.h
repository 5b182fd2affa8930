#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace grindleby {

// "grindleby 0.1.0 (commit 3a5708ad5b18)": the version and the commit it was built from.
std::string VersionText();
// The first line of every run's log: the version, the data folder and the drivers in use.
std::string StartLine(const std::filesystem::path& dataFolder, std::string_view drivers);

}  // namespace grindleby
