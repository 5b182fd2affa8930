/*
 * Parses compact eight-digit dates and copies directory trees, logging a failure and reporting it
 * as an empty value or false. A copy handles one directory level at a time, calling itself for the
 * subdirectories, and stops at the first error; what was copied before that stays in place.
 */
#include "framework/Common/Utils/PlenthUtils.h"

#include <string>
#include <vector>
#include <system_error>

#include "engine/log/Excerpt.h"
#include "engine/log/Log.h"

namespace Plenth::Common::Utils {
namespace {

namespace fs = std::filesystem;

// Empty text gives 0 and overflow is not checked, so callers must pass short, non-empty pieces;
// here they are two or four characters.
std::optional<int> Digits(std::string_view text) {
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

// `top` is where the whole copy goes: a destination inside the source is not copied into itself.
bool CopyInto(const fs::path& source, const fs::path& destination, const fs::path& top, bool recursive) {
  std::error_code error;
  fs::create_directories(destination, error);
  if (error) {
    engine::Log::Error("[PlenthUtils] Cannot create " + destination.string() + ": " + error.message());
    return false;
  }
  // Subdirectories are only collected here and entered after the loop, so a level's files are
  // copied before anything deeper.
  std::vector<fs::path> subdirectories;
  for (const fs::directory_entry& entry : fs::directory_iterator(source, error)) {
    if (entry.is_directory(error)) {
      std::error_code same;
      // The top destination already exists by now, so it can be compared by identity and not by
      // spelling. Copying a into a/b skips b, which would otherwise keep receiving copies of
      // itself.
      if (!fs::equivalent(entry.path(), top, same)) subdirectories.push_back(entry.path());
      continue;
    }
    const fs::path target = destination / entry.path().filename();
    // Existing files are replaced, but files found only in the destination are kept.
    fs::copy_file(entry.path(), target, fs::copy_options::overwrite_existing, error);
    if (error) {
      engine::Log::Error("[PlenthUtils] Cannot copy " + entry.path().string() + ": " + error.message());
      return false;
    }
    engine::Log::Info("Copied: " + target.string());
  }
  // A source that cannot be opened yields an empty loop, so its error is first seen here.
  if (error) {
    engine::Log::Error("[PlenthUtils] Cannot read " + source.string() + ": " + error.message());
    return false;
  }
  if (!recursive) return true;
  for (const fs::path& sub : subdirectories) {
    if (!CopyInto(sub, destination / sub.filename(), top, true)) return false;
  }
  return true;
}

}  // namespace

std::optional<std::chrono::year_month_day> PlenthUtils::ParsePlenthDate(std::string_view strDate) {
  // The length is tested before each substr, which would throw on a text shorter than its offset.
  const std::optional<int> year = strDate.size() == 8 ? Digits(strDate.substr(0, 4)) : std::nullopt;
  const std::optional<int> month = strDate.size() == 8 ? Digits(strDate.substr(4, 2)) : std::nullopt;
  const std::optional<int> day = strDate.size() == 8 ? Digits(strDate.substr(6, 2)) : std::nullopt;
  if (year && month && day) {
    const std::chrono::year_month_day date{std::chrono::year{*year}, std::chrono::month{static_cast<unsigned>(*month)},
                                           std::chrono::day{static_cast<unsigned>(*day)}};
    // ok() rejects month 13 or 20230229 but accepts 20240229; year 0 is valid to chrono, so it is
    // excluded separately.
    if (date.ok() && *year >= 1) return date;
  }
  engine::Log::Error("[PlenthUtils] Not a yyyyMMdd date: " + engine::Excerpt(strDate));
  return std::nullopt;
}

bool PlenthUtils::CopyDirectory(const fs::path& sourceDir, const fs::path& destinationDir, bool recursive) {
  std::error_code error;
  // This is also false for a path that names a file.
  if (!fs::is_directory(sourceDir, error)) {
    engine::Log::Error("Source directory not found: " + fs::absolute(sourceDir, error).string());
    return false;
  }
  // The destination is passed twice: the first changes with each level, the second stays fixed as
  // the directory to skip.
  return CopyInto(sourceDir, destinationDir, destinationDir, recursive);
}

}  // namespace Plenth::Common::Utils
