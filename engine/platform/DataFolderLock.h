#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Keeps a second game off one data folder: an exclusive lock on "<folder>/grindleby.lock",
// held while the object lives and dropped by the system however the process ends.
class DataFolderLock {
 public:
  static constexpr std::string_view kFileName = "grindleby.lock";

  enum class Status {
    Held,         // this process holds the lock
    Taken,        // another process holds it
    Unavailable,  // no lock can be taken here (e.g. a read-only folder)
  };

  explicit DataFolderLock(const std::filesystem::path& folder);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  Status GetStatus() const { return status_; }
  // Why the lock is not held, e.g. "process 4242 has it" or the system's error.
  const std::string& Reason() const { return reason_; }

 private:
  int fd_ = -1;
  Status status_ = Status::Unavailable;
  std::string reason_;
};

}  // namespace engine
