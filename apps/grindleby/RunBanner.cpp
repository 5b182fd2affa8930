/*
 * Builds the version text and the log's opening line, which contains that text, so both name the
 * same build.
 */
#include "apps/grindleby/RunBanner.h"

#include "BuildCommit.h"

namespace grindleby {

std::string VersionText() { return std::string("grindleby ") + GRINDLEBY_VERSION + " (commit " + GRINDLEBY_COMMIT + ")"; }

std::string StartLine(const std::filesystem::path& dataFolder, std::string_view drivers) {
  return "[Grindleby] " + VersionText() + ", data folder " + dataFolder.string() + ", " + std::string(drivers);
}

}  // namespace grindleby
