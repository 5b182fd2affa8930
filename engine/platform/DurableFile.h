#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Where a durable read found its content.
enum class DurableSource { Main, Backup, None };

// What a file looked like when last seen, to notice that something else replaced or changed it.
struct FileStamp {
  unsigned long long device = 0;
  unsigned long long inode = 0;
  long long size = 0;
  long long changedSeconds = 0;
  long long changedNanoseconds = 0;
  bool operator==(const FileStamp&) const = default;
};

// Small files that survive a crash at any instant: a save writes a temporary file, flushes
// it, links the current generation as the backup, renames the temporary over the main file
// and flushes the folder. Temporary names are unique per process. The main file is never absent once written, so a reader always
// sees the old or the new generation. Files that do not read back are set aside, never
// overwritten. Linux/POSIX only.
class DurableFile {
 public:
  // Returns an empty optional when `content` is acceptable, otherwise the reason it is not.
  using Validator = std::function<std::optional<std::string>(const std::string& content)>;

  struct ReadResult {
    std::string content;
    DurableSource source = DurableSource::None;
  };

  static constexpr std::size_t kMaxBytes = 16u * 1024u * 1024u;

  // Replaces `file` with `content`; with `keepBackup` the previous generation becomes the
  // backup. Returns false (and logs why, under `tag`) when the write did not complete.
  static bool Write(const std::filesystem::path& file, std::string_view content, bool keepBackup,
                    std::string_view tag);

  // Reads `file`, falling back to its backup. A copy that exists but is unreadable or fails
  // `validate` is set aside with one log line. Leftover temporary files are removed.
  static ReadResult Read(const std::filesystem::path& file, const Validator& validate,
                         std::string_view tag);
  // The backup generation of `file` when it reads back and passes `validate`; nothing is moved
  // or logged.
  static std::optional<std::string> ReadBackup(const std::filesystem::path& file, const Validator& validate);

  // Renames `file` to "<file>.unreadable-<n>" with the first free n; returns the new path,
  // or an empty path when it could not be moved.
  static std::filesystem::path SetAside(const std::filesystem::path& file);

  // The stamp of `file` now; nothing when there is no such file.
  static std::optional<FileStamp> StampOf(const std::filesystem::path& file);

  static std::filesystem::path BackupPath(const std::filesystem::path& file);
  // This process's temporary name for `file` ("<file>.tmp-<pid>"); other processes' temporary
  // files are removed only once those processes have ended.
  static std::filesystem::path TempPath(const std::filesystem::path& file);
};

}  // namespace engine
