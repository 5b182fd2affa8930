/*
 * Checks the encrypted envelope: Base64 text holding a 16-byte IV followed by AES-256-CBC
 * ciphertext. The tests go from the layout and the round trip through damaged input to Base64
 * alone, and finally hand the ciphertext to the openssl command as an independent reader. Decrypt
 * and Base64Decode return an optional, so failure can be told apart from an empty result.
 */
#include "framework/Common/Storage/EncryptionUtil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using Plenth::Common::EncryptionUtil;

std::string Hex(std::string_view bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  // Unsigned, so that a byte of 0x80 or more gives an index from 0 to 15 and not a negative one.
  // 0xAF becomes "af".
  for (unsigned char c : bytes) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

TEST(EncryptionUtil, EnvelopeIsIvThenWholeBlocksAndFreshEachTime) {
  const std::string record = R"({"Rank":0,"CurrentLevel":1})";
  const std::string first = EncryptionUtil::Encrypt(record);
  const std::string second = EncryptionUtil::Encrypt(record);
  // The same record gives different text each time because each envelope has a new IV.
  EXPECT_NE(first, second);
  EXPECT_EQ(first.find('\n'), std::string::npos);
  for (const std::string* envelope : {&first, &second}) {
    auto bytes = EncryptionUtil::Base64Decode(*envelope);
    ASSERT_TRUE(bytes.has_value());
    ASSERT_GT(bytes->size(), 16u);
    // The 27-byte record is padded to two blocks, so the decoded envelope is 16 + 32 = 48 bytes.
    EXPECT_EQ((bytes->size() - 16) % 16, 0u);
    EXPECT_EQ(EncryptionUtil::Decrypt(*envelope), record);
  }
}

TEST(EncryptionUtil, EmptyInEmptyOut) {
  EXPECT_EQ(EncryptionUtil::Encrypt(""), "");
  // Compared with a string, not with an empty optional: empty input is a success, not a failure.
  EXPECT_EQ(EncryptionUtil::Decrypt(""), std::string());
}

TEST(EncryptionUtil, UndecodableTextIsReportedNotReturned) {
  const std::string good = EncryptionUtil::Encrypt("hello");
  // 32 bytes, the length of an AES-256 key.
  const std::string otherKey(32, 'x');
  struct Case {
    const char* why;
    std::string text;
  };
  // Each entry breaks a different rule. The ragged one has 20 bytes after the IV, which is not a
  // multiple of 16.
  const Case cases[] = {
      {"not base64", "***not base64***"},
      {"line breaks", good.substr(0, 8) + "\n" + good.substr(8)},
      {"shorter than an IV", EncryptionUtil::Base64Encode("0123456789")},
      {"IV only", EncryptionUtil::Base64Encode(std::string(16, 'a'))},
      {"ragged ciphertext", EncryptionUtil::Base64Encode(std::string(16 + 20, 'a'))},
      {"wrong key", EncryptionUtil::EncryptWithKey(std::string(200, 'z'), otherKey)},
  };
  for (const Case& c : cases) {
    // A wrong key passes the padding check now and then; callers parse the result before trusting it.
    auto result = EncryptionUtil::Decrypt(c.text);
    if (std::string(c.why) == "wrong key" && result.has_value()) {
      EXPECT_NE(*result, std::string(200, 'z'));
    } else {
      EXPECT_FALSE(result.has_value()) << c.why;
    }
  }
}

TEST(EncryptionUtil, Base64RoundTripsEveryPaddingLength) {
  // Lengths 0 to 6 cover each remainder modulo 3, so two, one and no "=" at the end all occur.
  for (std::string s : {"", "f", "fo", "foo", "foob", "fooba", "foobar"}) {
    const std::string encoded = EncryptionUtil::Base64Encode(s);
    EXPECT_EQ(EncryptionUtil::Base64Decode(encoded), s);
  }
  EXPECT_EQ(EncryptionUtil::Base64Encode("foobar"), "Zm9vYmFy");
  EXPECT_EQ(EncryptionUtil::Base64Encode("fo"), "Zm8=");
  // Padding may stand only at the end.
  EXPECT_FALSE(EncryptionUtil::Base64Decode("Zm=8").has_value());
}

// The command-line openssl decrypts our envelope on its own: the format is the standard one.
TEST(EncryptionUtil, OpensslCommandLineReadsTheEnvelope) {
  if (std::system("command -v openssl > /dev/null 2>&1") != 0) GTEST_SKIP() << "openssl command not installed";
  const std::string plain = R"({"Rank":3,"Name":"Grindleby"})";
  auto bytes = EncryptionUtil::Base64Decode(EncryptionUtil::Encrypt(plain));
  ASSERT_TRUE(bytes.has_value());
  // The process id keeps runs at the same time out of each other's files.
  const auto dir = std::filesystem::temp_directory_path() / ("grindleby-enc-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  {
    // The inner block closes the file, so its bytes are written out before openssl opens it.
    std::ofstream out(dir / "cipher.bin", std::ios::binary);
    // Leaves out the IV, which openssl takes as an argument instead.
    out << bytes->substr(16);
  }
  // -K and -iv take raw values in hex, so openssl derives nothing from a password.
  const std::string command = "openssl enc -d -aes-256-cbc -K " + Hex(EncryptionUtil::BuildKey()) + " -iv " +
                              Hex(bytes->substr(0, 16)) + " -in " + (dir / "cipher.bin").string() + " -out " +
                              (dir / "plain.txt").string();
  ASSERT_EQ(std::system(command.c_str()), 0);
  std::ifstream in(dir / "plain.txt", std::ios::binary);
  std::stringstream read;
  read << in.rdbuf();
  EXPECT_EQ(read.str(), plain);
  std::filesystem::remove_all(dir);
}

}  // namespace
