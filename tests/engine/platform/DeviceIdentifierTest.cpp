/*
 * Checks that an installation gets one random identifier, stored in its data folder and the same
 * on each later read. Get works on the current data folder and remembers its result, while
 * LoadOrCreate takes a folder directly; Reset clears the memory, so the next Get has to go back to
 * the file. Damaged files and the accepted text format are covered too.
 */
#include "engine/platform/DeviceIdentifier.h"

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "tests/engine/platform/TestFolder.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::TestFolder;
using test::WriteBytes;

TEST(DeviceIdentifier, IsMadeOnceAndStableAcrossReadsAndReopen) {
  TestFolder folder;
  DataFolder::SetOverride(folder.Path());
  // Drops an identifier remembered from an earlier test, which would otherwise hide this folder's
  // own.
  DeviceIdentifier::Reset();
  const std::string first = DeviceIdentifier::Get();
  EXPECT_TRUE(DeviceIdentifier::IsWellFormed(first)) << first;
  // Groups of 8 and 4 digits, each followed by a dash, put the third group's first digit at index
  // 14 and the fourth group's at 19.
  EXPECT_EQ(first[14], '4') << "a version 4 identifier";
  EXPECT_NE(std::string("89ab").find(first[19]), std::string::npos) << "the RFC 4122 variant";
  EXPECT_EQ(DeviceIdentifier::Get(), first);
  // A new run: nothing remembered in memory, only the file.
  DeviceIdentifier::Reset();
  EXPECT_EQ(DeviceIdentifier::Get(), first);
  EXPECT_EQ(DeviceIdentifier::LoadOrCreate(folder.Path()), first);
  EXPECT_EQ(ReadBytes(folder / "device_id"), first + "\n");
  DeviceIdentifier::Reset();
  DataFolder::Reset();
}

TEST(DeviceIdentifier, DiffersBetweenInstallations) {
  TestFolder one;
  TestFolder other;
  EXPECT_NE(DeviceIdentifier::LoadOrCreate(one.Path()), DeviceIdentifier::LoadOrCreate(other.Path()));
}

TEST(DeviceIdentifier, UnreadableFileIsSetAsideAndTheBackupKept) {
  TestFolder folder;
  const std::string first = DeviceIdentifier::LoadOrCreate(folder.Path());
  // The backup is written by hand with the good identifier, so getting `first` back below shows
  // that it was used in place of the damaged file.
  WriteBytes(folder / "device_id.bak", first + "\n");
  WriteBytes(folder / "device_id", "0000-not-an-identifier\n");
  LogCapture log;
  EXPECT_EQ(DeviceIdentifier::LoadOrCreate(folder.Path()), first);
  // The damaged content is kept under a new name, not overwritten.
  EXPECT_EQ(ReadBytes(folder / "device_id.unreadable-1"), "0000-not-an-identifier\n");
  EXPECT_EQ(log.Count("not a device identifier"), 1);
  EXPECT_EQ(DeviceIdentifier::LoadOrCreate(folder.Path()), first);
}

TEST(DeviceIdentifier, WellFormedMeansLowerCaseHexInFiveGroups) {
  EXPECT_TRUE(DeviceIdentifier::IsWellFormed("0f1e2d3c-4b5a-4968-8778-695a4b3c2d1e"));
  // In order: empty, one character short, one too many, upper case, the right length with a dash
  // out of place, and a digit beyond f.
  for (const char* bad : {"", "0f1e2d3c-4b5a-4968-8778-695a4b3c2d1", "0f1e2d3c-4b5a-4968-8778-695a4b3c2d1eX",
                          "0F1E2D3C-4B5A-4968-8778-695A4B3C2D1E", "0f1e2d3c4b5a-4968-8778-695a4b3c2d1e-",
                          "0f1e2d3c-4b5a-4968-8778-695a4b3c2d1g"}) {
    EXPECT_FALSE(DeviceIdentifier::IsWellFormed(bad)) << bad;
  }
}

}  // namespace
}  // namespace engine
