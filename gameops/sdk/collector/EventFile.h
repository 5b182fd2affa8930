#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

namespace Plenth::GameOps::Sdk {

// The JSON-lines file of one service in the data folder: every event it took, one object a
// line, flushed per line. Beyond kMaxBytes the file starts afresh and the older one is kept
// as "<file>.1", so the file never grows without end.
class EventFile {
 public:
  static constexpr std::uintmax_t kMaxBytes = 4u * 1024u * 1024u;

  EventFile(std::filesystem::path file, std::string tag);

  // Appends `record` as one line; a file that cannot be written is logged once.
  void Append(const nlohmann::json& record);
  const std::filesystem::path& File() const { return file_; }
  // The "seq" of the last whole record in the file (or in the older one it rotated to); 0
  // when there is none.
  uint64_t LastSeq() const;

 private:
  bool OpenForAppend();
  void Rotate();

  std::filesystem::path file_;
  std::string tag_;
  std::ofstream out_;
  std::uintmax_t bytes_ = 0;
  bool failureLogged_ = false;
};

// The text of a record for a file or a request body: invalid UTF-8 from outside is replaced,
// never thrown over.
std::string DumpRecord(const nlohmann::json& record);
// `text` with every invalid UTF-8 sequence replaced by U+FFFD, safe for any JSON writer.
std::string ValidUtf8(const std::string& text);

}  // namespace Plenth::GameOps::Sdk
