#include "engine/platform/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <system_error>

namespace engine {
namespace {

std::string ErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// The process id the holder wrote into the lock file, if it reads as one.
std::string HolderOf(int fd) {
  char text[32] = {};
  ssize_t got = ::pread(fd, text, sizeof text - 1, 0);
  long pid = 0;
  if (got > 0) {
    auto [end, error] = std::from_chars(text, text + got, pid);
    if (error == std::errc() && pid > 0 && (end == text + got || *end == '\n')) {
      return "process " + std::to_string(pid) + " has it";
    }
  }
  return "another process has it";
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
  // A folder we may not write to can still be locked through a lock file that exists.
  if (fd_ < 0 && (errno == EACCES || errno == EROFS)) fd_ = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd_ < 0) {
    reason_ = "cannot open " + file.string() + ": " + ErrnoText(errno);
    return;
  }
  if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (error == EWOULDBLOCK) {
      status_ = Status::Taken;
      reason_ = HolderOf(fd_);
    } else {
      reason_ = "cannot lock " + file.string() + ": " + ErrnoText(error);
    }
    ::close(fd_);
    fd_ = -1;
    return;
  }
  status_ = Status::Held;
  // The holder's id, for the message a second game shows; the lock does not depend on it.
  const std::string pid = std::to_string(::getpid()) + "\n";
  if (::ftruncate(fd_, 0) == 0) {
    [[maybe_unused]] ssize_t written = ::pwrite(fd_, pid.data(), pid.size(), 0);
  }
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
