#include "gameops/sdk/collector/EventFile.h"

#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace Plenth::GameOps::Sdk {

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
  std::filesystem::rename(file_, older, error);
  if (error) engine::Log::Warning(tag_ + " Cannot keep the full event file as " + older.string() + ": " + error.message());
  bytes_ = 0;
}

void EventFile::Append(const nlohmann::json& record) {
  const std::string line = DumpRecord(record) + "\n";
  if (out_.is_open() && bytes_ + line.size() > kMaxBytes) Rotate();
  if (!OpenForAppend()) return;
  if (bytes_ > 0 && bytes_ + line.size() > kMaxBytes) {
    Rotate();
    if (!OpenForAppend()) return;
  }
  out_ << line;
  out_.flush();
  if (!out_) {
    if (!failureLogged_) engine::Log::Error(tag_ + " Cannot write the event file " + file_.string());
    failureLogged_ = true;
    out_.close();
    return;
  }
  bytes_ += line.size();
}

}  // namespace Plenth::GameOps::Sdk
