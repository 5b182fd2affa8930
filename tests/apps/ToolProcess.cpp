/*
 * Starts a tool with SDL's dummy video and audio drivers, so it needs neither display nor sound
 * device.
 */
#include "tests/apps/ToolProcess.h"

namespace grindleby::testing {

ProcessResult RunTool(const std::string& executable, const std::vector<std::string>& arguments) {
  return RunProgramUnder("env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy", executable, arguments);
}

}  // namespace grindleby::testing
