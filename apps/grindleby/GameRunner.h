#pragma once

#include "apps/grindleby/LaunchOptions.h"

namespace grindleby {

// Sets up the data folder, logging and the engine, loads the scene and runs the frame loop.
// Returns the process exit code.
int RunGame(const LaunchOptions& options);

}  // namespace grindleby
