#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Plenth::Common {

// The save-record envelope: Base64 of a fresh 16-byte IV followed by the AES-256-CBC
// (PKCS#7) ciphertext of the UTF-8 text. The key is the build's 32-character pass phrase.
class EncryptionUtil {
 public:
  // Empty text for empty input.
  static std::string Encrypt(std::string_view plainText);
  // Empty text for empty input; nullopt when the text is not an envelope under our key
  // (bad Base64, shorter than an IV, bad padding), with the reason in `problem` if given.
  static std::optional<std::string> Decrypt(std::string_view cipherText, std::string* problem = nullptr);

  // The same with an explicit 32-byte key; for tests and tools.
  static std::string EncryptWithKey(std::string_view plainText, std::string_view key);
  static std::optional<std::string> DecryptWithKey(std::string_view cipherText, std::string_view key,
                                                   std::string* problem = nullptr);

  static std::string Base64Encode(std::string_view bytes);
  // nullopt on anything but standard, padded Base64 without line breaks.
  static std::optional<std::string> Base64Decode(std::string_view text);
  // The pass phrase this build was configured with.
  static std::string_view BuildKey();
};

}  // namespace Plenth::Common
