/*
 * Keeps an append-only log of JSON records, one per line, and finds the last number used in it.
 * Append opens the file on demand, moves it aside when the next line would pass the size limit,
 * and flushes each line. LastSeq reads the files separately from the output stream, so numbering
 * can go on after a restart.
 */
#include "gameops/sdk/collector/EventFile.h"

#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace Plenth::GameOps::Sdk {

// Indent -1 keeps the record on one line, and line breaks inside strings are escaped, so a newline
// in the file always ends a record.
std::string DumpRecord(const nlohmann::json& record) {
  return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string ValidUtf8(const std::string& text) {
  return nlohmann::json::parse(DumpRecord(nlohmann::json(text))).get<std::string>();
}

EventFile::EventFile(std::filesystem::path file, std::string tag) : file_(std::move(file)), tag_(std::move(tag)) {}

bool EventFile::OpenForAppend() {
  if (out_.is_open()) return true;
  std::error_code error;
  // The size comes from the disk on each opening, since an earlier run may have left records; a
  // file that does not exist yet counts as 0.
  const auto size = std::filesystem::file_size(file_, error);
  bytes_ = error ? 0 : size;
  out_.open(file_, std::ios::binary | std::ios::app);
  if (!out_.is_open()) {
    if (!failureLogged_) engine::Log::Error(tag_ + " Cannot write the event file " + file_.string());
    failureLogged_ = true;
    return false;
  }
  return true;
}

void EventFile::Rotate() {
  out_.close();
  std::error_code error;
  std::filesystem::path older = file_;
  older += ".1";
  // The stream is closed before the rename, which replaces an earlier ".1", so only one older file
  // is kept.
  std::filesystem::rename(file_, older, error);
  if (error) engine::Log::Warning(tag_ + " Cannot keep the full event file as " + older.string() + ": " + error.message());
  bytes_ = 0;
}

namespace {

// The "seq" of the last whole line of `file` that holds one; 0 when none does.
uint64_t LastSeqIn(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return 0;
  // Records are short: the last ones are within the file's tail.
  constexpr std::streamoff kTail = 64 * 1024;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  const std::streamoff start = size > kTail ? size - kTail : 0;
  in.seekg(start);
  std::string tail(static_cast<std::size_t>(size - start), '\0');
  in.read(tail.data(), static_cast<std::streamsize>(tail.size()));
  // Starting at the last newline skips a final line whose writing was cut short. Going backwards,
  // lines that do not parse or have no "seq" are passed over.
  std::size_t end = tail.rfind('\n');
  while (end != std::string::npos && end > 0) {
    const std::size_t begin = tail.rfind('\n', end - 1);
    const std::size_t from = begin == std::string::npos ? 0 : begin + 1;
    const nlohmann::json record = nlohmann::json::parse(tail.substr(from, end - from), nullptr, false);
    if (record.is_object() && record.contains("seq") && record["seq"].is_number_unsigned()) {
      return record["seq"].get<uint64_t>();
    }
    if (begin == std::string::npos) break;
    end = begin;
  }
  return 0;
}

}  // namespace

// The current file holds the later numbers, so the older one matters only when the current one
// gives none, as just after a rotation.
uint64_t EventFile::LastSeq() const {
  const uint64_t current = LastSeqIn(file_);
  if (current > 0) return current;
  std::filesystem::path older = file_;
  older += ".1";
  return LastSeqIn(older);
}

void EventFile::Append(const nlohmann::json& record) {
  const std::string line = DumpRecord(record) + "\n";
  if (out_.is_open() && bytes_ + line.size() > kMaxBytes) Rotate();
  if (!OpenForAppend()) return;
  // A file left by an earlier run has a known size only once opened, hence this second check. An
  // empty file is not rotated, even for a record above the limit.
  if (bytes_ > 0 && bytes_ + line.size() > kMaxBytes) {
    Rotate();
    if (!OpenForAppend()) return;
  }
  out_ << line;
  out_.flush();
  if (!out_) {
    if (!failureLogged_) engine::Log::Error(tag_ + " Cannot write the event file " + file_.string());
    failureLogged_ = true;
    // Closing makes the next Append open the file again and take its real size.
    out_.close();
    return;
  }
  bytes_ += line.size();
}

}  // namespace Plenth::GameOps::Sdk
