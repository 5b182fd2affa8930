/*
 * Checks what a PreferenceStore loads when its files are damaged, missing, of an older version or
 * left over from a broken save. The tests write bytes straight into the folder, open a store on
 * them, and compare its source, values, log lines and the names in the folder. A main file that
 * does not read back is renamed to a numbered name and the backup takes its place; if that fails
 * too, the store starts empty.
 */
#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/TestFolder.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::TestFolder;
using test::WriteBytes;

// Saves two generations, so the main file holds generation 2 and the backup generation 1.
void SaveTwoGenerations(const std::filesystem::path& file) {
  PreferenceStore store(file);
  store.SetInt("generation", 1);
  store.SetString("name", "first");
  ASSERT_TRUE(store.Save());
  store.SetInt("generation", 2);
  store.SetString("name", "second");
  ASSERT_TRUE(store.Save());
}

struct Corruption {
  const char* name;
  // A std::string rather than a C string, because one case contains a zero byte in front of its
  // other bytes.
  std::string bytes;
  const char* reason;
};

void PrintTo(const Corruption& value, std::ostream* out) { *out << value.name; }

// A complete version 1 document. Its first 60 characters, used by the truncated case, end right
// after "values": and its space, so the object is left open.
std::string WholeDocument() {
  return R"({"format": "grindleby-preferences", "version": 1, "values": {"generation": {"int": 2}}})";
}

const std::vector<Corruption>& Corruptions() {
  // The rows go from bytes that are no JSON, through JSON of the wrong shape or version, to single
  // bad values. The explicit length 10 in the binary row keeps the bytes after the leading zero.
  // 4294967296 is 2 to the power of 32, so cutting it down to 32 bits would quietly give 0. The
  // two version 2 rows fail on their check, which version 1 values do not have.
  static const std::vector<Corruption> cases = {
      {"empty", "", "not valid JSON"},
      {"truncated", WholeDocument().substr(0, 60), "not valid JSON"},
      {"binary", std::string("\0\xff\x13garbage", 10), "not valid JSON"},
      {"array", "[1, 2, 3]", "not a JSON object"},
      {"foreign", R"({"coins": 5})", "format"},
      {"newer", R"({"format": "grindleby-preferences", "version": 3, "values": {}})", "version"},
      {"untyped", R"({"format": "grindleby-preferences", "version": 1, "values": {"coins": 5}})", "\"coins\""},
      {"wrongType",
       R"({"format": "grindleby-preferences", "version": 1, "values": {"coins": {"int": "five"}}})",
       "32-bit integer"},
      {"outOfRange",
       R"({"format": "grindleby-preferences", "version": 1, "values": {"coins": {"int": 4294967296}}})",
       "32-bit integer"},
      {"damagedValue",
       R"({"format": "grindleby-preferences", "version": 2, "values": {"coins": {"check": "0000000000000000", "int": 5}}})",
       "checksum"},
      {"uncheckedValue",
       R"({"format": "grindleby-preferences", "version": 2, "values": {"coins": {"int": 5, "string": "5"}}})",
       "no \"check\""},
  };
  return cases;
}

class CorruptMainFile : public testing::TestWithParam<Corruption> {};

TEST_P(CorruptMainFile, IsSetAsideByteForByteAndTheBackupIsUsed) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  SaveTwoGenerations(file);
  WriteBytes(file, GetParam().bytes);

  // Created after the two good saves and before the store, so the single line expected below can
  // only come from loading.
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_EQ(store.LoadedFrom(), DurableSource::Backup);
  EXPECT_EQ(store.GetInt("generation"), 1);
  EXPECT_EQ(store.GetString("name"), "first");
  EXPECT_EQ(ReadBytes(folder / "prefs.json.unreadable-1"), GetParam().bytes);
  // The damaged file was renamed, not copied, so there is no main file until the next save.
  EXPECT_FALSE(std::filesystem::exists(file));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find(GetParam().reason), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("prefs.json.unreadable-1"), std::string::npos) << log.Lines()[0];

  // The next save puts the recovered generation back in the main file and keeps the backup.
  store.SetInt("generation", 3);
  ASSERT_TRUE(store.Save());
  // Saving must work without a main file to rotate, and the backup keeps generation 1, the one the
  // store recovered from.
  EXPECT_EQ(PreferenceStore(file).GetInt("generation"), 3);
  EXPECT_EQ(PreferenceStore(folder / "prefs.json.bak").GetInt("generation"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, CorruptMainFile, testing::ValuesIn(Corruptions()),
                         [](const auto& info) { return std::string(info.param.name); });

// Each single flipped bit of the main file makes it unreadable or fails a checksum, so the
// store holds exactly the backup generation: never a value that silently changed.
TEST(PreferenceStoreRecovery, AnyFlippedBitInTheMainFileGivesTheWholeBackupGeneration) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  SaveTwoGenerations(file);
  // Both files are remembered as bytes, so every round can start from the same two generations.
  const std::string whole = ReadBytes(file);
  const std::string backup = ReadBytes(folder / "prefs.json.bak");
  // Every round logs the damage, which would otherwise print a line for each byte of the file.
  Log::SetConsoleEnabled(false);
  for (std::size_t i = 0; i < whole.size(); ++i) {
    // Also clears the file set aside in the round before, so each round starts with just the two
    // files written below.
    for (const std::string& name : folder.Names()) std::filesystem::remove(folder / name);
    std::string damaged = whole;
    // Flips one bit in each byte, with the bit moving along by position: byte 0 has bit 0 flipped,
    // byte 10 has bit 2, which is an XOR with 4.
    damaged[i] = static_cast<char>(damaged[i] ^ (1 << (i % 8)));
    WriteBytes(file, damaged);
    WriteBytes(folder / "prefs.json.bak", backup);
    PreferenceStore store(file);
    EXPECT_EQ(store.LoadedFrom(), DurableSource::Backup) << "byte " << i << " of " << whole;
    // Exactly the two keys of the backup, so no key from the damaged file has slipped in beside
    // them.
    EXPECT_EQ(store.Count(), 2u) << "byte " << i;
    EXPECT_EQ(store.GetInt("generation"), 1) << "byte " << i;
    EXPECT_EQ(store.GetString("name"), "first") << "byte " << i;
  }
  Log::SetConsoleEnabled(true);
}

TEST(PreferenceStoreRecovery, VersionOneFilesAreReadAndRewrittenWithChecksums) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  WriteBytes(file, R"({"format": "grindleby-preferences", "version": 1, "values": {"coins": {"int": 5}, )"
                   R"("name": {"string": "Ann"}, "volume": {"float": 0.5}}})");
  {
    PreferenceStore store(file);
    EXPECT_EQ(store.LoadedFrom(), DurableSource::Main);
    EXPECT_EQ(store.GetInt("coins"), 5);
    EXPECT_EQ(store.GetString("name"), "Ann");
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    // Only this value changes; the name and the volume are carried over from the old file and
    // rewritten with it.
    store.SetInt("coins", 6);
    ASSERT_TRUE(store.Save());
  }
  EXPECT_NE(ReadBytes(file).find("\"version\": 2"), std::string::npos);
  EXPECT_NE(ReadBytes(file).find("\"check\""), std::string::npos);
  PreferenceStore reopened(file);
  // The volume was never set through the new store, so reading it back shows that untouched values
  // survive the change of version.
  EXPECT_EQ(reopened.GetInt("coins"), 6);
  EXPECT_EQ(reopened.GetFloat("volume"), 0.5f);
  // The version 1 generation is kept as the backup and still reads.
  EXPECT_EQ(PreferenceStore(folder / "prefs.json.bak").GetInt("coins"), 5);
}

TEST(PreferenceStoreRecovery, BothUnreadableStartsEmptyAndSetsBothAside) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  SaveTwoGenerations(file);
  WriteBytes(file, "{\"format\": \"grindl");
  WriteBytes(folder / "prefs.json.bak", "not json at all");

  LogCapture log;
  PreferenceStore store(file);
  EXPECT_EQ(store.LoadedFrom(), DurableSource::None);
  EXPECT_EQ(store.Count(), 0u);
  EXPECT_EQ(ReadBytes(folder / "prefs.json.unreadable-1"), "{\"format\": \"grindl");
  EXPECT_EQ(ReadBytes(folder / "prefs.json.bak.unreadable-1"), "not json at all");
  // An exact list: opening the store renames both files but does not create a new main file. The
  // backup's name comes first because "b" sorts before "u".
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"prefs.json.bak.unreadable-1", "prefs.json.unreadable-1"}));
  // One line for each unreadable file, and separately a single line saying that the store starts
  // empty.
  EXPECT_EQ(log.Count("does not read back"), 2);
  EXPECT_EQ(log.Count("starting empty"), 1);
}

TEST(PreferenceStoreRecovery, SetAsideFilesAreNeverOverwritten) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  // Every round writes a new bad main file and only opens a store, without saving. The numbers
  // therefore have to count up past the names already taken, from 1 to 3.
  for (const std::string bytes : {"first bad", "second bad", "third bad"}) {
    WriteBytes(file, bytes);
    PreferenceStore store(file);
    EXPECT_EQ(store.Count(), 0u);
  }
  EXPECT_EQ(ReadBytes(folder / "prefs.json.unreadable-1"), "first bad");
  EXPECT_EQ(ReadBytes(folder / "prefs.json.unreadable-2"), "second bad");
  EXPECT_EQ(ReadBytes(folder / "prefs.json.unreadable-3"), "third bad");
}

TEST(PreferenceStoreRecovery, MissingMainFileFallsBackToTheBackup) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  SaveTwoGenerations(file);
  std::filesystem::remove(file);
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_EQ(store.LoadedFrom(), DurableSource::Backup);
  EXPECT_EQ(store.GetInt("generation"), 1);
  // A missing file gets its own message, since there are no bytes to set aside.
  EXPECT_EQ(log.Count("is missing; using the backup"), 1);
}

TEST(PreferenceStoreRecovery, LeftoverTemporaryFileIsIgnoredAndRemoved) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  SaveTwoGenerations(file);
  // A save that died before its rename: a whole newer generation and a torn one look alike.
  WriteBytes(folder / "prefs.json.tmp",
             R"({"format": "grindleby-preferences", "version": 1, "values": {"generation": {"int": 3}}})");
  // These names carry no process id, unlike those TempPath builds, and must be cleared away all
  // the same.
  WriteBytes(folder / "prefs.json.bak.tmp", "torn");
  LogCapture log;
  PreferenceStore store(file);
  EXPECT_EQ(store.LoadedFrom(), DurableSource::Main);
  // The temporary file holds a complete generation 3, but without its rename that save never took
  // effect, so 2 is the right answer.
  EXPECT_EQ(store.GetInt("generation"), 2);
  EXPECT_TRUE(log.Lines().empty());
  // The test never saves, so opening the store is enough to remove both leftovers, and it does so
  // without a log line.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
}

}  // namespace
}  // namespace engine
