/*
 * Turns text into a Base64 envelope and back with OpenSSL. Encrypt and Decrypt pass the build key
 * to the WithKey versions, which do the cipher work and use the Base64 pair for the outer layer.
 * Empty text maps to empty text in both directions. EncryptWithKey also returns empty text when it
 * fails, so a caller has to compare with its input; DecryptWithKey returns nullopt and a reason.
 */
#include "framework/Common/Storage/EncryptionUtil.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <vector>

#include "engine/log/Log.h"

namespace Plenth::Common {
namespace {

constexpr size_t kIvSize = 16;
constexpr size_t kKeySize = 32;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char* Bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

}  // namespace

std::string_view EncryptionUtil::BuildKey() { return GRINDLEBY_SAVE_PASSPHRASE; }

std::string EncryptionUtil::Base64Encode(std::string_view bytes) {
  // Each group of up to 3 bytes takes 4 characters, plus 1 for the NUL: 5 bytes need 4 * 2 + 1 =
  // 9, of which 8 are kept.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int written = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(bytes), static_cast<int>(bytes.size()));
  // EVP_EncodeBlock writes a terminating NUL that is not part of the text.
  out.resize(static_cast<size_t>(written));
  return out;
}

std::optional<std::string> EncryptionUtil::Base64Decode(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  // EVP_DecodeBlock tolerates surrounding whitespace, so the alphabet is checked here first.
  for (char c : text) {
    const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' || c == '=';
    if (!ok) return std::nullopt;
  }
  // Counts up to two trailing '=', then rejects an earlier one. "QUI=" has one, so the 3 bytes
  // decoded shrink to 2, "AB".
  size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
  if (text.substr(0, text.size() - padding).find('=') != std::string_view::npos) return std::nullopt;
  std::string out(3 * (text.size() / 4), '\0');
  int written = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()), Bytes(text), static_cast<int>(text.size()));
  if (written < 0) return std::nullopt;
  // EVP_DecodeBlock counts '=' padding as output bytes.
  out.resize(static_cast<size_t>(written) - padding);
  return out;
}

std::string EncryptionUtil::Encrypt(std::string_view plainText) { return EncryptWithKey(plainText, BuildKey()); }

std::optional<std::string> EncryptionUtil::Decrypt(std::string_view cipherText, std::string* problem) {
  return DecryptWithKey(cipherText, BuildKey(), problem);
}

std::string EncryptionUtil::EncryptWithKey(std::string_view plainText, std::string_view key) {
  if (plainText.empty()) return {};
  if (key.size() != kKeySize) {
    engine::Log::Error("[EncryptionUtil] The key must be 32 bytes");
    return {};
  }
  // A new IV for each call makes equal texts encrypt differently. It is stored in front of the
  // ciphertext because decryption needs it.
  unsigned char iv[kIvSize];
  if (RAND_bytes(iv, sizeof(iv)) != 1) {
    engine::Log::Error("[EncryptionUtil] No random source for the IV");
    return {};
  }
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes, so one spare block suffices: 20 bytes of text become 32 of
  // ciphertext, 48 with the IV.
  std::vector<unsigned char> buffer(kIvSize + plainText.size() + kIvSize);
  std::copy(iv, iv + kIvSize, buffer.begin());
  int length = 0, finalLength = 0;
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), iv) != 1 ||
      EVP_EncryptUpdate(context.get(), buffer.data() + kIvSize, &length, Bytes(plainText), static_cast<int>(plainText.size())) != 1 ||
      EVP_EncryptFinal_ex(context.get(), buffer.data() + kIvSize + length, &finalLength) != 1) {
    engine::Log::Error("[EncryptionUtil] Encryption failed");
    return {};
  }
  buffer.resize(kIvSize + static_cast<size_t>(length + finalLength));
  return Base64Encode(std::string_view(reinterpret_cast<const char*>(buffer.data()), buffer.size()));
}

std::optional<std::string> EncryptionUtil::DecryptWithKey(std::string_view cipherText, std::string_view key,
                                                          std::string* problem) {
  // Reasons are worded to follow a record's name. `problem` is left untouched on success.
  auto fail = [problem](const char* reason) -> std::optional<std::string> {
    if (problem) *problem = reason;
    return std::nullopt;
  };
  if (cipherText.empty()) return std::string();
  if (key.size() != kKeySize) return fail("cannot be decrypted: the key is not 32 bytes");
  std::optional<std::string> bytes = Base64Decode(cipherText);
  if (!bytes) return fail("is not Base64");
  // Padding makes even one byte of text a whole block, so the shortest envelope is 16 + 16 = 32
  // bytes.
  if (bytes->size() < 2 * kIvSize || (bytes->size() - kIvSize) % kIvSize != 0) {
    return fail("is not an IV followed by whole cipher blocks");
  }
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  const auto* data = reinterpret_cast<const unsigned char*>(bytes->data());
  // EVP_DecryptUpdate may need room for a block beyond its input; the resize below cuts the text
  // to what was written.
  std::string plain(bytes->size() - kIvSize + kIvSize, '\0');
  int length = 0, finalLength = 0;
  auto* out = reinterpret_cast<unsigned char*>(plain.data());
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, Bytes(key), data) != 1 ||
      EVP_DecryptUpdate(context.get(), out, &length, data + kIvSize, static_cast<int>(bytes->size() - kIvSize)) != 1 ||
      EVP_DecryptFinal_ex(context.get(), out + length, &finalLength) != 1) {
    return fail("does not decrypt under this build's key");
  }
  plain.resize(static_cast<size_t>(length + finalLength));
  // A UTF-8 byte-order mark is not part of the text.
  if (plain.size() >= 3 && plain.compare(0, 3, "\xEF\xBB\xBF") == 0) plain.erase(0, 3);
  return plain;
}

}  // namespace Plenth::Common
