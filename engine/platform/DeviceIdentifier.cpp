/*
 * Gives the installation a lasting random identifier. The first request reads it from the data
 * folder, or makes and saves one when neither the main file nor its backup holds a valid one;
 * later requests use a copy in memory guarded by a mutex. Loading from a given folder directly
 * uses neither that copy nor the lock.
 */
#include "engine/platform/DeviceIdentifier.h"

#include <openssl/rand.h>

#include <array>
#include <mutex>
#include <optional>
#include <random>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/DurableFile.h"

namespace engine {
namespace {

constexpr std::string_view kTag = "[DeviceIdentifier]";

struct DeviceIdentifierState {
  std::mutex mutex;
  // Empty means not loaded yet; a loaded identifier is 36 characters long.
  std::string cached;
};

DeviceIdentifierState& State() {
  static DeviceIdentifierState state;
  return state;
}

std::array<unsigned char, 16> RandomBytes() {
  std::array<unsigned char, 16> bytes{};
  // RAND_bytes returns 1 only on success; otherwise each byte is the low eight bits of one
  // random_device draw.
  if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1) {
    std::random_device device;
    for (unsigned char& byte : bytes) byte = static_cast<unsigned char>(device() & 0xFFu);
  }
  return bytes;
}

std::string NewIdentifier() {
  std::array<unsigned char, 16> bytes = RandomBytes();
  // For example 0xB7 becomes 0x47: the high digit is fixed, the low one stays random.
  bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0Fu) | 0x40u);  // Version 4: random.
  bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3Fu) | 0x80u);  // RFC 4122 variant.
  constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Dashes before these bytes land at text positions 8, 13, 18 and 23, where IsWellFormed()
    // expects them.
    if (i == 4 || i == 6 || i == 8 || i == 10) text += '-';
    text += kHex[bytes[i] >> 4];
    text += kHex[bytes[i] & 0x0Fu];
  }
  return text;
}

// The file holds the identifier and a line break.
std::string_view Trimmed(std::string_view content) {
  if (!content.empty() && content.back() == '\n') content.remove_suffix(1);
  return content;
}

}  // namespace

// The version and variant digits are not checked, so other lower-case UUIDs pass as well.
bool DeviceIdentifier::IsWellFormed(std::string_view text) {
  if (text.size() != 36) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    bool dash = i == 8 || i == 13 || i == 18 || i == 23;
    if (dash ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
  }
  return true;
}

std::string DeviceIdentifier::LoadOrCreate(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kFileName;
  DurableFile::ReadResult read = DurableFile::Read(
      file,
      [](const std::string& content) -> std::optional<std::string> {
        if (IsWellFormed(Trimmed(content))) return std::nullopt;
        return "not a device identifier";
      },
      kTag);
  if (read.source == DurableSource::Main) return std::string(Trimmed(read.content));
  // An identifier from the backup is written back as the main file, so losing that file does not
  // change it.
  std::string identifier =
      read.source == DurableSource::Backup ? std::string(Trimmed(read.content)) : NewIdentifier();
  // Not saved means a new identifier on the next run, which is all that can be done.
  if (DurableFile::Write(file, identifier + "\n", true, kTag) && read.source == DurableSource::None) {
    Log::Info(std::string(kTag) + " Made a new device identifier in " + file.string());
  }
  return identifier;
}

std::string DeviceIdentifier::Get() {
  DeviceIdentifierState& state = State();
  std::lock_guard lock(state.mutex);
  // Loading under the lock keeps two threads from each making an identifier.
  if (state.cached.empty()) state.cached = LoadOrCreate(DataFolder::Path());
  return state.cached;
}

void DeviceIdentifier::Reset() {
  DeviceIdentifierState& state = State();
  std::lock_guard lock(state.mutex);
  // Also needed after the data folder changes, which Get() does not notice once it has a copy.
  state.cached.clear();
}

}  // namespace engine
