/*
 * Checks that a store refuses to save over a file which another process has written since the
 * store last read or saved it, yet keeps saving over its own generations. The second writer is a
 * forked child that opens the same path, saves and exits, and the parent waits for it, so the
 * order of the writes is fixed.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/TestFolder.h"

namespace engine {
namespace {

using test::TestFolder;

// Another process opens the store, saves `generation` and ends; true if its save succeeded.
bool SaveFromAnotherProcess(const std::filesystem::path& file, int generation) {
  pid_t child = ::fork();
  if (child == 0) {
    Log::SetConsoleEnabled(false);
    PreferenceStore other(file);
    // The child must leave through _exit: returning would carry on with the test run in a second
    // process, and exit would run the handlers inherited from the parent.
    other.SetInt("generation", generation);
    ::_exit(other.Save() ? 0 : 1);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // A child ended by a signal has no exit code, so WIFEXITED is checked first and a crash counts
  // as a failed save.
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

TEST(PreferenceStoreTwoWriters, AStaleStoreNeverOverwritesWhatAnotherProcessSavedSince) {
  for (bool savedFirst : {true, false}) {
    SCOPED_TRACE(savedFirst ? "after a save of its own" : "opened before there was a file");
    TestFolder folder;
    const auto file = folder / "prefs.json";
    PreferenceStore mine(file);
    if (savedFirst) {
      mine.SetInt("generation", 1);
      ASSERT_TRUE(mine.Save());
    }
    ASSERT_TRUE(SaveFromAnotherProcess(file, 2));

    LogCapture log;
    mine.SetInt("generation", 3);
    EXPECT_FALSE(mine.Save());
    // The refused save left the other process's 2 on disk.
    EXPECT_EQ(PreferenceStore(file).GetInt("generation"), 2);
    ASSERT_EQ(log.Count("Save refused: " + file.string() + " was written by another process"), 1);
  }
}

TEST(PreferenceStoreTwoWriters, AStoreKeepsSavingOverItsOwnGenerations) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  PreferenceStore mine(file);
  for (int generation = 1; generation <= 3; ++generation) {
    mine.SetInt("generation", generation);
    ASSERT_TRUE(mine.Save());
    // Reading the file, as another part of the game or a tool may, changes nothing.
    EXPECT_EQ(PreferenceStore(file).GetInt("generation"), generation);
  }
}

}  // namespace
}  // namespace engine
