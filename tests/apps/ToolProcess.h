#pragma once

#include <string>
#include <vector>

#include "tests/apps/GrindlebyProcess.h"

namespace grindleby::testing {

// Runs a content tool (levelcheck, levelgallery) headless; stdout and stderr together.
ProcessResult RunTool(const std::string& executable, const std::vector<std::string>& arguments);

}  // namespace grindleby::testing
