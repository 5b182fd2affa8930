#include "engine/platform/DurableFile.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

#include "engine/log/Log.h"

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

std::filesystem::path WithSuffix(const std::filesystem::path& file, std::string_view suffix) {
  std::filesystem::path result = file;
  result += std::string(suffix);
  return result;
}

std::string PidSuffix(pid_t pid) { return "-" + std::to_string(pid); }

std::filesystem::path BackupTempPath(const std::filesystem::path& file) {
  return WithSuffix(file, ".bak.tmp" + PidSuffix(::getpid()));
}

std::filesystem::path FolderOf(const std::filesystem::path& file) {
  std::filesystem::path folder = file.parent_path();
  return folder.empty() ? std::filesystem::path(".") : folder;
}

// Closes a descriptor on every path out of a function.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now and reports whether the close (which may flush) succeeded.
  bool Close() {
    int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

bool WriteAll(int fd, std::string_view content) {
  const char* data = content.data();
  std::size_t left = content.size();
  while (left > 0) {
    ssize_t written = ::write(fd, data, left);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    left -= static_cast<std::size_t>(written);
  }
  return true;
}

// Creates, writes and flushes a file of this process's own; on failure returns the reason and
// leaves no file behind. Never opens an existing file, so a pipe or a link there cannot block it.
std::optional<std::string> WriteFlushed(const std::filesystem::path& file, std::string_view content) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int raw = ::open(file.c_str(), kFlags, 0644);
  if (raw < 0 && errno == EEXIST) {
    // The name carries our process id: whatever is there was left by a dead process before us.
    ::unlink(file.c_str());
    raw = ::open(file.c_str(), kFlags, 0644);
  }
  FileDescriptor fd(raw);
  if (fd.Get() < 0) return "cannot create " + file.string() + ": " + ErrnoText(errno);
  std::optional<std::string> failure;
  if (!WriteAll(fd.Get(), content)) {
    failure = "cannot write " + file.string() + ": " + ErrnoText(errno);
  } else if (::fsync(fd.Get()) != 0) {
    failure = "cannot flush " + file.string() + ": " + ErrnoText(errno);
  } else if (!fd.Close()) {
    failure = "cannot close " + file.string() + ": " + ErrnoText(errno);
  }
  if (failure) {
    fd.Close();
    ::unlink(file.c_str());
  }
  return failure;
}

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a named pipe";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  return "a special file";
}

// Reads a whole regular file; `missing` tells an absent file from an unreadable one.
std::optional<std::string> ReadAll(const std::filesystem::path& file, bool& missing, std::string& reason) {
  missing = false;
  // Non-blocking, so a named pipe in the file's place cannot hold the open until a writer comes.
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.Get() < 0) {
    missing = errno == ENOENT;
    reason = "cannot open: " + ErrnoText(errno);
    return std::nullopt;
  }
  struct stat status {};
  if (::fstat(fd.Get(), &status) != 0) {
    reason = "cannot stat: " + ErrnoText(errno);
    return std::nullopt;
  }
  if (!S_ISREG(status.st_mode)) {
    reason = KindOf(status.st_mode) + ", not a regular file";
    return std::nullopt;
  }
  if (static_cast<std::size_t>(status.st_size) > DurableFile::kMaxBytes) {
    reason = "larger than " + std::to_string(DurableFile::kMaxBytes) + " bytes";
    return std::nullopt;
  }
  std::string content;
  content.reserve(static_cast<std::size_t>(status.st_size));
  char buffer[8192];
  for (;;) {
    ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      reason = "cannot read: " + ErrnoText(errno);
      return std::nullopt;
    }
    if (got == 0) break;
    if (content.size() + static_cast<std::size_t>(got) > DurableFile::kMaxBytes) {
      reason = "larger than " + std::to_string(DurableFile::kMaxBytes) + " bytes";
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  return content;
}

// Makes the backup name point at the current main file's content without ever removing the
// main file: a hard link where the file system has them, otherwise a flushed copy.
std::optional<std::string> LinkBackup(const std::filesystem::path& file) {
  const std::filesystem::path backup = DurableFile::BackupPath(file);
  const std::filesystem::path staging = BackupTempPath(file);
  ::unlink(staging.c_str());
  if (::link(file.c_str(), staging.c_str()) != 0) {
    if (errno == ENOENT) return std::nullopt;  // No previous generation yet.
    bool missing = false;
    std::string reason;
    std::optional<std::string> previous = ReadAll(file, missing, reason);
    if (missing) return std::nullopt;
    if (!previous) return "cannot read " + file.string() + " to back it up: " + reason;
    if (std::optional<std::string> failure = WriteFlushed(staging, *previous)) return failure;
  }
  if (::rename(staging.c_str(), backup.c_str()) != 0) {
    std::string failure = "cannot rename " + staging.string() + " to " + backup.string() + ": " + ErrnoText(errno);
    ::unlink(staging.c_str());
    return failure;
  }
  // When the backup already was a link of the main file (a save killed between its two
  // renames), rename() succeeds without removing the staging name.
  ::unlink(staging.c_str());
  return std::nullopt;
}

std::optional<std::string> FlushFolder(const std::filesystem::path& folder) {
  FileDescriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.Get() < 0) return "cannot open folder " + folder.string() + ": " + ErrnoText(errno);
  // Some file systems cannot flush a folder and say so with EINVAL; nothing more can be done.
  if (::fsync(fd.Get()) != 0 && errno != EINVAL) {
    return "cannot flush folder " + folder.string() + ": " + ErrnoText(errno);
  }
  return std::nullopt;
}

bool IsRunning(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// The process id a temporary name of `base` ends in; 0 for the names of builds before ids.
std::optional<pid_t> TemporaryOwner(std::string_view name, std::string_view base) {
  for (std::string_view suffix : {std::string_view(".tmp"), std::string_view(".bak.tmp")}) {
    if (name.size() < base.size() + suffix.size() || name.substr(0, base.size()) != base ||
        name.substr(base.size(), suffix.size()) != suffix) {
      continue;
    }
    std::string_view rest = name.substr(base.size() + suffix.size());
    if (rest.empty()) return 0;
    if (rest.front() != '-') continue;
    pid_t pid = 0;
    auto [end, error] = std::from_chars(rest.data() + 1, rest.data() + rest.size(), pid);
    if (error == std::errc() && end == rest.data() + rest.size() && pid > 0) return pid;
  }
  return std::nullopt;
}

// Removes the temporary files of saves that can no longer finish: this process's own and
// those of processes that have ended. A live process's temporary file is left alone.
void RemoveLeftovers(const std::filesystem::path& file) {
  const std::string base = file.filename().string();
  DIR* folder = ::opendir(FolderOf(file).c_str());
  if (folder == nullptr) return;
  while (const dirent* entry = ::readdir(folder)) {
    std::optional<pid_t> owner = TemporaryOwner(entry->d_name, base);
    if (!owner) continue;
    if (*owner == 0 || *owner == ::getpid() || !IsRunning(*owner)) {
      ::unlinkat(::dirfd(folder), entry->d_name, 0);
    }
  }
  ::closedir(folder);
}

struct Attempt {
  std::optional<std::string> content;
  bool missing = false;
  std::string reason;
  std::filesystem::path setAsideAs;
};

Attempt TryRead(const std::filesystem::path& file, const DurableFile::Validator& validate) {
  Attempt attempt;
  attempt.content = ReadAll(file, attempt.missing, attempt.reason);
  if (attempt.content && validate) {
    if (std::optional<std::string> problem = validate(*attempt.content)) {
      attempt.reason = *problem;
      attempt.content.reset();
    }
  }
  if (!attempt.content && !attempt.missing) attempt.setAsideAs = DurableFile::SetAside(file);
  return attempt;
}

std::string DescribeBad(const std::filesystem::path& file, const Attempt& attempt) {
  std::string text = file.string() + " does not read back (" + attempt.reason + ")";
  if (attempt.setAsideAs.empty()) return text + " and could not be set aside";
  return text + "; set aside as " + attempt.setAsideAs.filename().string();
}

}  // namespace

std::optional<FileStamp> DurableFile::StampOf(const std::filesystem::path& file) {
  struct stat status {};
  if (::lstat(file.c_str(), &status) != 0) return std::nullopt;
  FileStamp stamp;
  stamp.device = static_cast<unsigned long long>(status.st_dev);
  stamp.inode = static_cast<unsigned long long>(status.st_ino);
  stamp.size = static_cast<long long>(status.st_size);
  stamp.changedSeconds = static_cast<long long>(status.st_ctim.tv_sec);
  stamp.changedNanoseconds = static_cast<long long>(status.st_ctim.tv_nsec);
  return stamp;
}

std::filesystem::path DurableFile::BackupPath(const std::filesystem::path& file) { return WithSuffix(file, ".bak"); }

std::filesystem::path DurableFile::TempPath(const std::filesystem::path& file) {
  return WithSuffix(file, ".tmp" + PidSuffix(::getpid()));
}

bool DurableFile::Write(const std::filesystem::path& file, std::string_view content, bool keepBackup,
                        std::string_view tag) {
  const std::string prefix = std::string(tag) + " ";
  RemoveLeftovers(file);
  const std::filesystem::path temp = TempPath(file);
  if (std::optional<std::string> failure = WriteFlushed(temp, content)) {
    Log::Error(prefix + "Save failed, " + file.string() + " unchanged: " + *failure);
    return false;
  }
  // The backup is linked before the rename, so the main file is never missing; a failed
  // backup leaves the older one in place and does not stop the save.
  if (keepBackup) {
    if (std::optional<std::string> failure = LinkBackup(file)) {
      Log::Warning(prefix + "Backup not updated: " + *failure);
    }
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    Log::Error(prefix + "Save failed, cannot rename " + temp.string() + " to " + file.string() + ": " +
               ErrnoText(errno));
    ::unlink(temp.c_str());
    return false;
  }
  if (std::optional<std::string> failure = FlushFolder(FolderOf(file))) {
    Log::Error(prefix + "Saved " + file.string() + " but " + *failure);
    return false;
  }
  return true;
}

DurableFile::ReadResult DurableFile::Read(const std::filesystem::path& file, const Validator& validate,
                                          std::string_view tag) {
  const std::string prefix = std::string(tag) + " ";
  // A temporary file is only ever a save that did not finish: the main file is still whole.
  RemoveLeftovers(file);

  ReadResult result;
  Attempt main = TryRead(file, validate);
  if (main.content) {
    result.content = std::move(*main.content);
    result.source = DurableSource::Main;
    return result;
  }
  const std::filesystem::path backupPath = BackupPath(file);
  Attempt backup = TryRead(backupPath, validate);
  if (backup.content) {
    result.content = std::move(*backup.content);
    result.source = DurableSource::Backup;
    std::string mainText = main.missing ? file.string() + " is missing" : DescribeBad(file, main);
    Log::Warning(prefix + mainText + "; using the backup " + backupPath.filename().string());
    return result;
  }
  if (!main.missing) {
    Log::Warning(prefix + DescribeBad(file, main) + (backup.missing ? "; no backup, starting empty" : ""));
  }
  if (!backup.missing) Log::Warning(prefix + DescribeBad(backupPath, backup) + "; starting empty");
  return result;
}

std::optional<std::string> DurableFile::ReadBackup(const std::filesystem::path& file, const Validator& validate) {
  bool missing = false;
  std::string reason;
  std::optional<std::string> content = ReadAll(BackupPath(file), missing, reason);
  if (content && validate && validate(*content)) return std::nullopt;
  return content;
}

std::filesystem::path DurableFile::SetAside(const std::filesystem::path& file) {
  constexpr int kMaxCandidates = 100000;
  for (int n = 1; n <= kMaxCandidates; ++n) {
    const std::filesystem::path candidate = WithSuffix(file, ".unreadable-" + std::to_string(n));
    // link() never replaces an existing name, so an earlier set-aside file is never lost.
    if (::link(file.c_str(), candidate.c_str()) == 0) {
      ::unlink(file.c_str());
      return candidate;
    }
    if (errno == EEXIST) continue;
    if (errno == ENOENT) return {};
    // No hard links here: check, then rename.
    std::error_code error;
    if (std::filesystem::exists(candidate, error) || error) continue;
    if (::rename(file.c_str(), candidate.c_str()) == 0) return candidate;
    return {};
  }
  return {};
}

}  // namespace engine
