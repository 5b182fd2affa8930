/*
 * Reads a whole regular file into a string under a size limit. The checks run from cheap to
 * costly: existence, type, reported size, then the read itself, which enforces the limit again.
 * Every failure leaves `out` untouched and fills `reason`.
 */
#include "engine/resources/ContentFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string_view>
#include <system_error>

namespace engine {
namespace {

std::string TypeReason(std::filesystem::file_type type) {
  switch (type) {
    case std::filesystem::file_type::directory: return "is a directory";
    case std::filesystem::file_type::fifo: return "is a named pipe, not a file";
    case std::filesystem::file_type::socket: return "is a socket, not a file";
    case std::filesystem::file_type::block:
    case std::filesystem::file_type::character: return "is a device, not a file";
    default: return "is not a regular file";
  }
}

// `size` is empty when the file grew while it was read.
std::string TooLarge(std::string_view size) {
  std::string reason = "is larger than the " + std::to_string(kMaxContentFileBytes) + " bytes a content file may have";
  if (!size.empty()) reason += " (" + std::string(size) + " bytes)";
  return reason;
}

}  // namespace

bool ReadContentFile(const std::filesystem::path& file, std::string& out, std::string& reason) {
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(file, error);
  // Tested before `error`, which may be set for a missing file as well.
  if (status.type() == std::filesystem::file_type::not_found) {
    reason = "does not exist";
    return false;
  }
  if (error) {
    reason = "cannot be read: " + error.message();
    return false;
  }
  // status() follows symbolic links, so a link to a regular file passes.
  if (status.type() != std::filesystem::file_type::regular) {
    reason = TypeReason(status.type());
    return false;
  }
  const std::uintmax_t size = std::filesystem::file_size(file, error);
  if (!error && size > kMaxContentFileBytes) {
    reason = TooLarge(std::to_string(size));
    return false;
  }
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> stream(std::fopen(file.c_str(), "rb"), &std::fclose);
  if (!stream) {
    reason = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  // The file may grow between the size check and the read: read one byte past the limit to notice.
  std::string text;
  // The spare byte lets one read show the end: for 100 bytes the buffer is 101, and a count of 100
  // falls short of it. If the size is unknown, the buffer starts at 1 byte and grows below.
  text.resize(static_cast<size_t>(std::min<std::uintmax_t>(error ? 0 : size, kMaxContentFileBytes)) + 1);
  size_t length = 0;
  while (true) {
    length += std::fread(text.data() + length, 1, text.size() - length, stream.get());
    // A short count means end of file or an error, which ferror tells apart after the loop. A full
    // buffer may have more behind it, so it doubles, up to one byte past the limit.
    if (length < text.size() || text.size() > kMaxContentFileBytes) break;
    text.resize(std::min<size_t>(text.size() * 2, kMaxContentFileBytes + 1));
  }
  if (std::ferror(stream.get())) {
    reason = std::string("cannot be read: ") + std::strerror(errno);
    return false;
  }
  if (length > kMaxContentFileBytes) {
    reason = TooLarge("");
    return false;
  }
  text.resize(length);
  out = std::move(text);
  return true;
}

}  // namespace engine
