/*
 * Checks CheckValue, which runs a caller's test on one stored value and, when the test refuses it,
 * falls back to the backup's value for the same key. SaveGenerations prepares a main file and a
 * backup that differ under "record", and GoodText is the test applied to them. The first test
 * follows a repair through the next two saves, and the others cover the remaining outcomes.
 */
#include <gtest/gtest.h>

#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/TestFolder.h"

namespace engine {
namespace {

using test::TestFolder;
using Outcome = PreferenceStore::ValueRepair::Outcome;

// Accepts only strings that start with "good".
std::optional<std::string> GoodText(const PreferenceStore::Value& value) {
  // The result reads the other way round from a yes-or-no check: nullopt accepts the value, and a
  // string is the reason for refusing it. An empty text is refused as well, since it does not
  // start with "good".
  const std::string* text = std::get_if<std::string>(&value);
  if (text == nullptr) return std::string("is not text");
  if (text->rfind("good", 0) != 0) return "is \"" + *text + "\"";
  return std::nullopt;
}

// The backup holds `older` and the main file `newer` under "record", beside a counter.
void SaveGenerations(const std::filesystem::path& file, const PreferenceStore::Value& older,
                     const PreferenceStore::Value& newer) {
  PreferenceStore store(file);
  auto set = [&store](const PreferenceStore::Value& value) {
    // Handles only the two kinds these tests use; for another kind std::get would throw.
    if (const int* number = std::get_if<int>(&value)) {
      store.SetInt("record", *number);
    } else {
      store.SetString("record", std::get<std::string>(value));
    }
  };
  set(older);
  // Differs between the generations, so a test can tell whether the rest of the store came from
  // the main file or the backup.
  store.SetInt("saves", 1);
  ASSERT_TRUE(store.Save());
  set(newer);
  store.SetInt("saves", 2);
  ASSERT_TRUE(store.Save());
}

TEST(PreferenceStoreCheckValue, ARefusedValueTakesTheBackupsAndTheBackupIsNotRotatedAway) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  SaveGenerations(file, std::string("good old"), std::string("bad new"));

  PreferenceStore store(file);
  PreferenceStore::ValueRepair repair = store.CheckValue("record", GoodText);
  EXPECT_EQ(repair.outcome, Outcome::FromBackup);
  EXPECT_EQ(repair.reason, "is \"bad new\"");
  // The refused value is not dropped but moves to a numbered key in the same store, and the next
  // save writes it out with the rest.
  EXPECT_EQ(repair.keptAs, "record.unreadable-1");
  EXPECT_EQ(store.GetString("record"), "good old");
  EXPECT_EQ(store.GetString("record.unreadable-1"), "bad new");
  EXPECT_EQ(store.GetInt("saves"), 2);  // Only the refused value comes from the backup.

  // The main file on disk still holds "bad new" at this point, so rotating it would overwrite the
  // only file with "good old" in it.
  ASSERT_TRUE(store.Save());
  PreferenceStore backup(folder / "prefs.json.bak");
  EXPECT_EQ(backup.GetString("record"), "good old") << "the save rotated the last good generation away";
  EXPECT_EQ(PreferenceStore(file).GetString("record.unreadable-1"), "bad new");

  // Once the main file reads back, saves rotate as before.
  store.SetInt("saves", 3);
  // The main file being replaced now holds the repaired record and saves 2, so that generation
  // becomes the backup, whose counter goes from 1 to 2.
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(folder / "prefs.json.bak").GetInt("saves"), 2);
}

TEST(PreferenceStoreCheckValue, OutcomesByWhatTheTwoGenerationsHold) {
  struct Case {
    const char* name;
    PreferenceStore::Value older;
    PreferenceStore::Value newer;
    Outcome outcome;
    // Empty when the key must be gone afterwards, as in the case where both generations are
    // refused.
    std::optional<std::string> recordAfter;
  };
  const Case cases[] = {
      {"sound", std::string("good 1"), std::string("good 2"), Outcome::Sound, "good 2"},
      {"bothBad", std::string("bad 1"), std::string("bad 2"), Outcome::Lost, std::nullopt},
      {"wrongKind", std::string("good 1"), 7, Outcome::FromBackup, "good 1"},
      {"empty", std::string("good 1"), std::string(""), Outcome::FromBackup, "good 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestFolder folder;
    const auto file = folder / "prefs.json";
    SaveGenerations(file, c.older, c.newer);
    PreferenceStore store(file);
    EXPECT_EQ(store.CheckValue("record", GoodText).outcome, c.outcome);
    EXPECT_EQ(store.HasKey("record"), c.recordAfter.has_value());
    if (c.recordAfter) {
      EXPECT_EQ(store.GetString("record"), *c.recordAfter);
    }
    if (c.outcome == Outcome::Sound) {
      // A sound value leaves the store untouched, so there is nothing new to write.
      EXPECT_FALSE(store.HasUnsavedChanges());
    } else if (const int* number = std::get_if<int>(&c.newer)) {
      // The refused value is kept as the kind it was stored as.
      EXPECT_EQ(store.GetInt("record.unreadable-1", -1), *number);
    } else {
      EXPECT_TRUE(store.HasKey("record.unreadable-1"));
      // The fallback "none" keeps the empty case honest: a stored empty string reads back as "",
      // not as the fallback.
      EXPECT_EQ(store.GetString("record.unreadable-1", "none"), std::get<std::string>(c.newer));
    }
  }
}

TEST(PreferenceStoreCheckValue, AnAbsentValueIsNotLookedForInTheBackup) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  {
    PreferenceStore store(file);
    store.SetString("record", "good old");
    ASSERT_TRUE(store.Save());
    // The second save drops the key from the main file while the backup still holds "good old". A
    // deleted value must stay deleted, so CheckValue may not bring it back.
    store.DeleteKey("record");
    ASSERT_TRUE(store.Save());
  }
  PreferenceStore store(file);
  EXPECT_EQ(store.CheckValue("record", GoodText).outcome, Outcome::Absent);
  EXPECT_FALSE(store.HasKey("record"));
}

}  // namespace
}  // namespace engine
