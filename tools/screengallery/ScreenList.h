#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace grindleby::tools {

// The screen templates of a folder of the assets: every template whose root object carries
// a screen controller (a UIController), as resource paths ("Ossel/MenuPopupNoticeUI"), sorted.
std::vector<std::string> ListScreenTemplates(const std::filesystem::path& assetRoot, const std::string& folder);

}  // namespace grindleby::tools
