/*
 * Checks that name text splits into trimmed, non-empty names, and that the shipped list is long
 * enough, free of duplicates and short enough for a row.
 */
#include "game/Leaderboard/RivalNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Scarrow::RivalNames;

TEST(RivalNames, CommasAndLineEndsSeparateNamesAndBlanksAreDropped) {
  struct Case {
    const char* text;
    std::vector<std::string> names;
  };
  // Only outer blanks are trimmed, so "Sir Splat" keeps its inner space, and "\r\n" leaves no
  // stray character or empty name.
  const std::vector<Case> cases = {
      {"Ada,Bo,Cy", {"Ada", "Bo", "Cy"}},
      {"Ada\nBo\r\nCy\n", {"Ada", "Bo", "Cy"}},
      {"  Sir Splat , ,\n\n Pip \t", {"Sir Splat", "Pip"}},
      {",,,", {}},
      {"", {}},
      {"Ada, Bo\nCy,Dot", {"Ada", "Bo", "Cy", "Dot"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(RivalNames::Parse(c.text), c.names);
  }
}

TEST(RivalNames, TheShippedListHoldsSixtyDifferentNames) {
  const std::vector<std::string> names = RivalNames::Load();
  EXPECT_GE(names.size(), 60u);
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
  for (const std::string& name : names) EXPECT_LE(name.size(), 18u) << name << " is too long for a row";
}

}  // namespace
