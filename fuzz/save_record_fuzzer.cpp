// Decodes a stored "Scarrow_UserData" text into a player record the way a load does: the
// envelope (Base64 of IV and AES-256-CBC), the JSON, the record. A first byte of 0 takes the rest
// as the stored text itself; any other first byte seals the rest in an envelope under the build's
// key first, so the JSON and record decoding are reached too. A record that decodes must come
// back the same after it is written out again.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/log/Log.h"
#include "framework/Common/Storage/EncryptionUtil.h"
#include "game/SaveData/SaveRecord.h"

namespace {

std::optional<Scarrow::UserData> Decode(std::string_view stored) {
  // The rivals' record goes through the same envelope and must never throw either.
  Scarrow::SaveRecord::DecodeRivals(stored);
  return Scarrow::SaveRecord::DecodeUserData(stored).record;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetConsoleEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  const std::string stored = data[0] == 0 ? std::string(rest) : Plenth::Common::EncryptionUtil::Encrypt(rest);
  std::optional<Scarrow::UserData> record = Decode(stored);
  if (!record) return 0;
  std::optional<Scarrow::UserData> again =
      Decode(Plenth::Common::EncryptionUtil::Encrypt(record->ToJson().dump()));
  if (!again || again->ToJson() != record->ToJson()) std::abort();
  return 0;
}
