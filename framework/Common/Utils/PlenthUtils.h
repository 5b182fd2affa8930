#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string_view>

namespace Plenth::Common::Utils {

class PlenthUtils {
 public:
  // The calendar date of "yyyyMMdd" text ("20240229" → 29 February 2024); nullopt, with one
  // log line, for text that is not eight digits of a real date.
  static std::optional<std::chrono::year_month_day> ParsePlenthDate(std::string_view strDate);

  // Copies every file of `sourceDir` into `destinationDir` (created when missing, files
  // overwritten), logging "Copied: " and each destination file; with `recursive`, each
  // subdirectory goes into a same-named one. False, with "Source directory not found: " and
  // the full path logged, when the source is missing; false on any other failure, also logged.
  static bool CopyDirectory(const std::filesystem::path& sourceDir, const std::filesystem::path& destinationDir,
                            bool recursive);
};

}  // namespace Plenth::Common::Utils
