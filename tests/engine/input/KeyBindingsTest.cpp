/*
 * Checks how KeyBindings reads a controls text, reports bad lines and stores its defaults in a
 * file. Each test starts from the same two bound actions, applies a text or loads a file, and then
 * compares KeysOf with the expected keys. LogCapture records the messages, so both the silence on
 * good input and the wording on bad input are checked. Whatever goes wrong, the earlier bindings
 * have to survive.
 */
#include "engine/input/KeyBindings.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/engine/platform/TestFolder.h"

namespace engine {
namespace {

// The order of the Bind calls matters: the written file lists left before jump, and the keys of an
// action in the order given here.
KeyBindings Sample() {
  KeyBindings bindings;
  bindings.Bind("left", {Key::A, Key::Left});
  bindings.Bind("jump", {Key::Space, Key::Up, Key::W});
  return bindings;
}

TEST(KeyBindings, LinesRebindActionsAndCommentsAndBlanksAreSkipped) {
  KeyBindings bindings = Sample();
  LogCapture log;
  // Apply returns the number of rejected lines. This text also covers spaces around the words, a
  // Windows line end and a key named twice, where "Q Q" leaves a single Q.
  EXPECT_EQ(bindings.Apply("# my keys\n\n  jump =  J   K \r\nleft=Q Q\n", "controls.txt"), 0);
  EXPECT_EQ(bindings.KeysOf("jump"), (std::vector<Key>{Key::J, Key::K}));
  EXPECT_EQ(bindings.KeysOf("left"), std::vector<Key>{Key::Q});
  EXPECT_TRUE(log.Lines().empty());
}

TEST(KeyBindings, ABadLineSaysWhereAndWhyAndChangesNothing) {
  struct Case {
    std::string line;
    std::string says;
  };
  // A line is taken whole or not at all: "jump = Space Hyper" has one good key, yet jump keeps all
  // three old ones. In the last case control bytes are shown as "?" and the long name is cut, so a
  // broken file cannot flood the log.
  const std::vector<Case> cases = {
      {"jump Space", "controls.txt:1: expected \"action = keys\", not \"jump Space\""},
      {"fly = F", "controls.txt:1: there is no action \"fly\""},
      {"jump = Space Hyper", "controls.txt:1: there is no key \"Hyper\""},
      {"jump =", "controls.txt:1: \"jump\" needs at least one key"},
      {"jump = \x01\x02" + std::string(40, 'x'), "there is no key \"??xxxxxxxxxxxxxxxxxxxxxx...\""},
  };
  for (const Case& c : cases) {
    KeyBindings bindings = Sample();
    LogCapture log;
    EXPECT_EQ(bindings.Apply(c.line, "controls.txt"), 1) << c.line;
    // Stops the test here if nothing was logged, since the next lines index the first entry.
    ASSERT_EQ(log.Lines().size(), 1u) << c.line;
    EXPECT_NE(log.Lines()[0].find(c.says), std::string::npos) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find("the line is ignored"), std::string::npos);
    EXPECT_EQ(bindings.KeysOf("jump"), (std::vector<Key>{Key::Space, Key::Up, Key::W})) << c.line;
  }
}

TEST(KeyBindings, AMissingFileIsWrittenWithTheDefaultsAndReadsBackTheSame) {
  test::TestFolder folder;
  const auto file = folder / "controls.txt";
  KeyBindings written = Sample();
  ASSERT_TRUE(written.LoadOrCreate(file, "# header\n"));
  const std::string text = test::ReadBytes(file);
  EXPECT_EQ(text, "# header\nleft = A Left\njump = Space Up W\n");

  // The temporary stream closes at the end of this statement, so the line is on disk before the
  // load. It is a second jump line, and the later one replaces the earlier list instead of adding
  // to it.
  std::ofstream(file, std::ios::app) << "jump = Return\n";
  KeyBindings read = Sample();
  LogCapture log;
  ASSERT_TRUE(read.LoadOrCreate(file, "# header\n"));
  EXPECT_EQ(read.KeysOf("jump"), std::vector<Key>{Key::Return});
  EXPECT_EQ(read.KeysOf("left"), (std::vector<Key>{Key::A, Key::Left}));
  EXPECT_TRUE(log.Lines().empty());
}

TEST(KeyBindings, AFileThatIsNoControlsFileKeepsTheDefaults) {
  test::TestFolder folder;
  const auto huge = folder / "huge.txt";
  // One line of 102400 bytes with no "=" in it. Both this file and the folder must make the load
  // return false, with a single message naming the path.
  std::ofstream(huge) << std::string(100 * 1024, 'x');
  const auto aFolder = folder / "folder.txt";
  std::filesystem::create_directories(aFolder);
  for (const auto& file : {huge, aFolder}) {
    KeyBindings bindings = Sample();
    LogCapture log;
    EXPECT_FALSE(bindings.LoadOrCreate(file, "# header\n"));
    EXPECT_EQ(log.Count("[Controls] " + file.string()), 1) << file;
    EXPECT_EQ(log.Count("the default keys are used"), 1) << file;
    EXPECT_EQ(bindings.KeysOf("jump"), (std::vector<Key>{Key::Space, Key::Up, Key::W}));
  }
}

}  // namespace
}  // namespace engine
