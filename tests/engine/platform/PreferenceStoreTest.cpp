/*
 * Exercises a typed key-value store kept in one JSON file, and the static PlayerPrefs front that
 * opens such a store in the data folder. To prove that something reached the disk, a test saves
 * through one store and builds a second on the same path, since the first could answer from
 * memory. Each test makes its own TestFolder before any store, so the folder outlives the local
 * stores. PlayerPrefs holds its store between calls, so its test has to close it and reset the
 * folder override itself.
 */
#include "engine/platform/PreferenceStore.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

#include "engine/log/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/PlayerPrefs.h"
#include "tests/engine/platform/TestFolder.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::TestFolder;

TEST(PreferenceStore, KeepsEachTypeAcrossSaveAndReopen) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  {
    PreferenceStore store(file);
    EXPECT_EQ(store.LoadedFrom(), DurableSource::None);
    // The lowest int, written as a subtraction because the literal 2147483648 does not fit an int.
    store.SetInt("coins", -2147483647 - 1);
    store.SetInt("level", 41);
    store.SetFloat("volume", 0.1f);
    // The smallest normal float: text with a fixed number of decimals would turn it into 0, and
    // the EXPECT_EQ after reopening allows no rounding.
    store.SetFloat("tiny", 1.17549435e-38f);
    store.SetString("name", "Zoë \"the\" climber\n");
    store.SetString("empty", "");
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.LoadedFrom(), DurableSource::Main);
  EXPECT_EQ(reopened.Count(), 6u);
  EXPECT_EQ(reopened.GetInt("coins"), -2147483647 - 1);
  EXPECT_EQ(reopened.GetInt("level"), 41);
  EXPECT_EQ(reopened.GetFloat("volume"), 0.1f);
  EXPECT_EQ(reopened.GetFloat("tiny"), 1.17549435e-38f);
  EXPECT_EQ(reopened.GetString("name"), "Zoë \"the\" climber\n");
  EXPECT_TRUE(reopened.HasKey("empty"));
  // A stored empty string is a value like any other, so it wins over the default passed here.
  EXPECT_EQ(reopened.GetString("empty", "default"), "");
}

TEST(PreferenceStore, FileIsReadableTypedJson) {
  TestFolder folder;
  PreferenceStore store(folder / "prefs.json");
  store.SetInt("level", 7);
  store.SetFloat("volume", 0.1f);
  store.SetString("name", "Ann");
  ASSERT_TRUE(store.Save());
  auto document = nlohmann::json::parse(ReadBytes(folder / "prefs.json"));
  EXPECT_EQ(document["version"], 2);
  EXPECT_EQ(document["values"]["level"]["int"], 7);
  EXPECT_EQ(document["values"]["name"]["string"], "Ann");
  // Each value carries its own checksum, and values that differ have different ones.
  for (const char* key : {"level", "volume", "name"}) {
    // Two members: the value, named after its type, and `check`, a string of 16 characters.
    EXPECT_EQ(document["values"][key].size(), 2u) << key;
    EXPECT_EQ(document["values"][key]["check"].get<std::string>().size(), 16u) << key;
  }
  EXPECT_NE(document["values"]["level"]["check"], document["values"]["name"]["check"]);
  // The shortest decimal that reads back as the float, not its double expansion.
  EXPECT_NE(ReadBytes(folder / "prefs.json").find("\"float\": 0.1\n"), std::string::npos);
}

// Such bytes cannot go into JSON text: they are written as U+FFFD, and the checksums are
// those of what is written, so the file still reads back.
TEST(PreferenceStore, TextThatIsNotUtf8IsStoredAsReplacementCharacters) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  {
    PreferenceStore store(file);
    // 0xff occurs nowhere in UTF-8, and 0xc3 starts a two-byte character whose second byte is
    // missing. Each becomes the bytes EF BF BD, in the key as well as in the value, so the key is
    // looked up below in its replaced form.
    store.SetString("name\xff", "Zo\xc3");
    store.SetInt("level", 3);
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore reopened(file);
  EXPECT_EQ(reopened.LoadedFrom(), DurableSource::Main);
  EXPECT_EQ(reopened.GetString("name\xEF\xBF\xBD"), "Zo\xEF\xBF\xBD");
  EXPECT_EQ(reopened.GetInt("level"), 3);
}

TEST(PreferenceStore, KeyOfAnotherTypeGivesTheDefault) {
  TestFolder folder;
  PreferenceStore store(folder / "prefs.json");
  store.SetInt("i", 3);
  store.SetFloat("f", 2.5f);
  store.SetString("s", "text");
  // Getters do not convert: the int 3 is not read as 3.0f, nor is the float 2.5f cut to 2.
  EXPECT_EQ(store.GetFloat("i", -1.0f), -1.0f);
  EXPECT_EQ(store.GetString("i", "none"), "none");
  EXPECT_EQ(store.GetInt("f", -1), -1);
  EXPECT_EQ(store.GetString("f", "none"), "none");
  EXPECT_EQ(store.GetInt("s", -1), -1);
  EXPECT_EQ(store.GetFloat("s", -1.0f), -1.0f);
  EXPECT_EQ(store.GetInt("missing", 9), 9);
  // Setting another type replaces the key.
  store.SetString("i", "now text");
  EXPECT_EQ(store.GetInt("i", -1), -1);
  EXPECT_EQ(store.GetString("i"), "now text");
}

TEST(PreferenceStore, DeleteKeyAndDeleteAllAreSaved) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  {
    PreferenceStore store(file);
    store.SetInt("a", 1);
    store.SetInt("b", 2);
    store.SetInt("c", 3);
    store.DeleteKey("b");
    // Deleting a key that does not exist leaves the others alone.
    store.DeleteKey("never there");
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    ASSERT_TRUE(store.Save());
  }
  {
    PreferenceStore store(file);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_TRUE(store.HasKey("c"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("a"));
    ASSERT_TRUE(store.Save());
  }
  // A third store reads the emptied file, so the keys are gone from disk and not just from the
  // store that deleted them.
  EXPECT_EQ(PreferenceStore(file).Count(), 0u);
}

TEST(PreferenceStore, SaveWritesOnlyChangesAndKeepsThePreviousGeneration) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  PreferenceStore store(file);
  store.SetInt("generation", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_FALSE(store.HasUnsavedChanges());
  // Setting the value a key already has does not mark the store as changed.
  store.SetInt("generation", 1);
  EXPECT_FALSE(store.HasUnsavedChanges());
  store.SetInt("generation", 2);
  // The main file now holds 2, and the generation it replaced, 1, moves to the backup path.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("generation"), 2);
  EXPECT_EQ(PreferenceStore(DurableFile::BackupPath(file)).GetInt("generation"), 1);
  // Exactly these two names: a save leaves no temporary file behind.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

TEST(PreferenceStore, NonFiniteFloatIsRefusedWithALogLine) {
  TestFolder folder;
  PreferenceStore store(folder / "prefs.json");
  store.SetFloat("speed", 1.5f);
  // Capturing starts after the valid 1.5f, so the count covers just the two refused calls.
  LogCapture log;
  store.SetFloat("speed", std::numeric_limits<float>::infinity());
  store.SetFloat("other", std::numeric_limits<float>::quiet_NaN());
  // A refused value leaves the earlier one in place and creates no new key.
  EXPECT_EQ(store.GetFloat("speed"), 1.5f);
  EXPECT_FALSE(store.HasKey("other"));
  EXPECT_EQ(log.Count("non-finite"), 2);
}

TEST(PlayerPrefs, OpensInTheDataFolderAndSavesOnClose) {
  TestFolder folder;
  DataFolder::SetOverride(folder.Path());
  // A store opened earlier would still point at its old folder. Closing it makes the next call
  // open one under the override.
  PlayerPrefs::Close();
  PlayerPrefs::SetInt("bestLevel", 12);
  PlayerPrefs::SetFloat("music", 0.75f);
  PlayerPrefs::SetString("skin", "frog");
  EXPECT_EQ(PlayerPrefs::Store().File(), folder / "prefs.json");
  PlayerPrefs::Close();
  EXPECT_EQ(PreferenceStore(folder / "prefs.json").GetInt("bestLevel"), 12);

  // The store was closed above, so this read opens it again from the file.
  EXPECT_EQ(PlayerPrefs::GetInt("bestLevel"), 12);
  EXPECT_EQ(PlayerPrefs::GetFloat("music"), 0.75f);
  EXPECT_EQ(PlayerPrefs::GetString("skin"), "frog");
  PlayerPrefs::DeleteKey("skin");
  EXPECT_FALSE(PlayerPrefs::HasKey("skin"));
  EXPECT_TRUE(PlayerPrefs::Save());
  EXPECT_FALSE(PreferenceStore(folder / "prefs.json").HasKey("skin"));
  // Close before the override is reset and the folder removed, so that no static store is left
  // pointing into it.
  PlayerPrefs::Close();
  DataFolder::Reset();
}

}  // namespace
}  // namespace engine
