/*
 * Puts a PreferenceStore in front of disk states that go beyond damaged contents: a main path that
 * is no ordinary readable file, a backup that is a hard link to the main file, and temporary files
 * named after other processes. The tests prepare the state in a TestFolder, open a store, save
 * through it, and then check the values, the log and the names left behind. Two process helpers
 * supply the ids the last test needs, one of a process still running and one of a process already
 * reaped.
 */
#include "engine/platform/DurableFile.h"

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/platform/PreferenceStore.h"
#include "tests/engine/platform/TestFolder.h"

namespace engine {
namespace {

using test::ReadBytes;
using test::TestFolder;
using test::WriteBytes;

// The second save moves generation 1 into the backup, so afterwards prefs.json reads 2 and
// prefs.json.bak reads 1. A failed ASSERT here returns from this helper only, and the calling test
// carries on.
void SaveTwoGenerations(const std::filesystem::path& file) {
  PreferenceStore store(file);
  store.SetInt("generation", 1);
  ASSERT_TRUE(store.Save());
  store.SetInt("generation", 2);
  ASSERT_TRUE(store.Save());
}

struct SpecialFile {
  const char* name;
  // Either creates something at the path or alters the file that is already there; the test clears
  // the path first for the kinds that create.
  std::function<void(const std::filesystem::path&)> make;
  // Text that must occur somewhere in the one log line, not the whole line.
  const char* reason;
};

void PrintTo(const SpecialFile& value, std::ostream* out) { *out << value.name; }

std::vector<SpecialFile> SpecialFiles() {
  std::vector<SpecialFile> cases = {
      {"folder", [](const auto& file) { std::filesystem::create_directory(file); }, "a folder, not a regular file"},
      // Opening a named pipe for reading waits for a writer unless told not to.
      {"namedPipe", [](const auto& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); }, "a named pipe"},
      {"huge", [](const auto& file) { std::filesystem::resize_file(file, DurableFile::kMaxBytes + 1); },
       "larger than"},
  };
  // The superuser reads any file, so an unreadable one can only be made for other users.
  if (::geteuid() != 0) {
    cases.push_back({"unreadable", [](const auto& file) { std::filesystem::permissions(file, std::filesystem::perms::none); },
                     "Permission denied"});
  }
  return cases;
}

class SpecialMainFile : public testing::TestWithParam<SpecialFile> {};

TEST_P(SpecialMainFile, GivesOneLineAndTheBackupAndIsKept) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  SaveTwoGenerations(file);
  // resize_file and permissions need an existing file to work on, while create_directory and
  // mkfifo need the name to be free.
  if (GetParam().name != std::string("huge") && GetParam().name != std::string("unreadable")) {
    std::filesystem::remove(file);
  }
  GetParam().make(file);

  ::alarm(60);  // A blocking open would otherwise hang the suite instead of failing.
  // Has to exist before the store, because the line it should catch is logged while the store's
  // constructor loads.
  LogCapture log;
  PreferenceStore store(file);
  ::alarm(0);
  EXPECT_EQ(store.LoadedFrom(), DurableSource::Backup);
  EXPECT_EQ(store.GetInt("generation"), 1);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find(file.string()), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find(GetParam().reason), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[0].find("set aside as prefs.json.unreadable-1"), std::string::npos) << log.Lines()[0];
  // symlink_status asks only about the name, so this holds for a folder or a pipe as well as a
  // regular file.
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(folder / "prefs.json.unreadable-1")));

  // The next save writes a regular main file and keeps the backup generation it came from.
  store.SetInt("generation", 3);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(PreferenceStore(file).GetInt("generation"), 3);
  EXPECT_EQ(PreferenceStore(folder / "prefs.json.bak").GetInt("generation"), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, SpecialMainFile, testing::ValuesIn(SpecialFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DurableFile, TemporaryNamesCarryTheProcessId) {
  const std::string pid = std::to_string(::getpid());
  EXPECT_EQ(DurableFile::TempPath("/data/prefs.json"), std::filesystem::path("/data/prefs.json.tmp-" + pid));
}

// After a kill between the backup's rename and the main file's, the backup and the main file
// are one file under two names, and renaming one link over the other does nothing.
TEST(DurableFile, TheStagingLinkOfAKilledSaveDoesNotOutliveTheNextSave) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  SaveTwoGenerations(file);
  std::filesystem::remove(folder / "prefs.json.bak");
  // From here both names lead to the same generation 2 file, and generation 1 is gone.
  ASSERT_EQ(::link(file.c_str(), (folder / "prefs.json.bak").c_str()), 0);

  PreferenceStore store(file);
  store.SetInt("generation", 3);
  ASSERT_TRUE(store.Save());
  // Exactly two names may remain: a staging link that the no-op rename left behind would show up
  // as a third.
  EXPECT_EQ(folder.Names(), (std::vector<std::string>{"prefs.json", "prefs.json.bak"}));
  EXPECT_EQ(PreferenceStore(folder / "prefs.json.bak").GetInt("generation"), 2);
}

// A child process that lives until the object goes.
class LiveProcess {
 public:
  // The child blocks reading a pipe nobody writes to and exits at end of file. It closes its own
  // copy of the write end first, since otherwise that copy would keep the pipe open and the read
  // would never end. If pipe or fork fails, the id stays at or becomes -1.
  LiveProcess() {
    int fds[2];
    if (::pipe(fds) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(fds[1]);
      char byte;
      [[maybe_unused]] ssize_t ignored = ::read(fds[0], &byte, 1);
      ::_exit(0);
    }
    ::close(fds[0]);
    release_ = fds[1];
  }
  // The order matters: closing the write end is what lets the child finish, so waiting first would
  // block forever.
  ~LiveProcess() {
    if (release_ >= 0) ::close(release_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  // A copy would close the same descriptor and wait for the same child a second time.
  LiveProcess(const LiveProcess&) = delete;
  LiveProcess& operator=(const LiveProcess&) = delete;
  pid_t Pid() const { return pid_; }

 private:
  pid_t pid_ = -1;
  int release_ = -1;
};

// Waits for the child before handing out its id, because an exited child that has not been waited
// for still occupies its process id.
pid_t EndedProcessId() {
  pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

TEST(DurableFile, ATemporaryFileOfALiveProcessIsLeftAloneAndOneOfAnEndedProcessRemoved) {
  TestFolder folder;
  const auto file = folder / "prefs.json";
  LiveProcess other;
  ASSERT_GT(other.Pid(), 0);
  const std::string live = "prefs.json.tmp-" + std::to_string(other.Pid());
  const std::string liveStaging = "prefs.json.bak.tmp-" + std::to_string(other.Pid());
  const std::string ended = "prefs.json.tmp-" + std::to_string(EndedProcessId());
  // All three files hold the same bytes, so only the process id in the name can decide which one
  // goes.
  for (const std::string& name : {live, liveStaging, ended}) WriteBytes(folder / name, "half a save");

  PreferenceStore store(file);
  store.SetInt("generation", 1);
  ASSERT_TRUE(store.Save());
  EXPECT_EQ(ReadBytes(folder / live), "half a save");
  EXPECT_EQ(ReadBytes(folder / liveStaging), "half a save");
  EXPECT_FALSE(std::filesystem::exists(folder / ended));
  EXPECT_EQ(PreferenceStore(file).GetInt("generation"), 1);
}

}  // namespace
}  // namespace engine
