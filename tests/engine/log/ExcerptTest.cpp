/*
 * Checks how Excerpt and Shorten turn arbitrary input into something short enough and printable
 * enough for a log line.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/log/Excerpt.h"

namespace engine {
namespace {

TEST(ExcerptTest, QuotesShortPrintableInputAsItIsAndEscapesTheRest) {
  struct Case {
    std::string input;
    const char* quoted;
  };
  // The string with a zero byte is built with an explicit length, because the plain constructor
  // would stop at the zero. Bytes outside printable ASCII are escaped one by one, so ü becomes
  // \xc3\xbc.
  const Case cases[] = {
      {"Space", "\"Space\""},
      {"", "\"\""},
      {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
      {std::string("a\0b", 3), "\"a\\x00b\""},
      {"tab\there\x1b[31m", "\"tab\\x09here\\x1b[31m\""},
      {"gr\xc3\xbc\xc3\x9f", "\"gr\\xc3\\xbc\\xc3\\x9f\""},
  };
  for (const Case& c : cases) EXPECT_EQ(Excerpt(c.input), c.quoted) << c.quoted;
}

TEST(ExcerptTest, AHugeWordIsCutToAShortExcerptThatGivesTheFullLength) {
  const std::string word(10'000'000, 'x');
  const std::string quoted = Excerpt(word);
  // Only Excerpt adds quotes and the full length in bytes; Shorten returns the bare cut text with
  // the dots.
  EXPECT_EQ(quoted, "\"" + std::string(kMaxExcerptBytes, 'x') + "...\" (10000000 bytes)");
  EXPECT_EQ(Shorten(word), std::string(kMaxExcerptBytes, 'x') + "...");
  // Exactly at the limit nothing is cut.
  EXPECT_EQ(Excerpt(std::string(kMaxExcerptBytes, 'y')), "\"" + std::string(kMaxExcerptBytes, 'y') + "\"");
}

}  // namespace
}  // namespace engine
