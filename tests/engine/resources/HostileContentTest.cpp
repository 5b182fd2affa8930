/*
 * Feeds the loaders content that is too big, too deep or not a file at all, and expects one log
 * line and an empty result instead of a crash. SetUp writes such files into a temporary folder and
 * points Resources at it; TearDown puts the old root back and deletes the folder. The later tests
 * go round the files: one hands FromJson a document built in memory, so the builder's own depth
 * limit has to act, and one calls ParseJsonText directly to pin its limits.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/resources/ContentFile.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/JsonFile.h"
#include "engine/resources/Template.h"
#include "engine/resources/TemplateBuilder.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/resources/TemplateTestTypes.h"

namespace engine::resources_test {
namespace {

// "{"children": [" repeated: a document `depth` objects deep.
std::string NestedText(int depth) {
  // Each round opens two levels, an object and an array, so the text is twice as deep in JSON
  // terms as in objects.
  std::string text;
  for (int i = 0; i < depth; ++i) text += "{\"children\": [";
  for (int i = 0; i < depth; ++i) text += "]}";
  return text;
}

// An asset folder of the test's own, with files that are not what content should be.
class HostileContentTest : public ::testing::Test {
 protected:
  void SetUp() override {
    savedRoot_ = Resources::Root();
    // The process id keeps test programs that run at the same time out of each other's folders.
    root_ = std::filesystem::temp_directory_path() / ("grindleby-hostile-" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    // Makes a directory whose name ends in .json, where a loader would expect a file.
    std::filesystem::create_directories(root_ / "Levels/Folder.json");
    Write("Levels/Deep.json", NestedText(30000));
    // 400 digits make a number of about 3.3e399, past the largest double of about 1.8e308.
    Write("Levels/BigNumber.json", R"({"name": "Level", "components": [{"type": "TplMover", "fields": {"_speed": )" +
                                       std::string(400, '3') + "}}]}");
    std::ofstream(root_ / "Levels/Huge.json").close();
    // Grows the empty file to one byte over the limit without writing any content. The file has to
    // exist first, which is why it is created and closed above.
    std::filesystem::resize_file(root_ / "Levels/Huge.json", kMaxContentFileBytes + 1);
    // A chain of templates, each instancing the next, deeper than objects may nest.
    for (int i = 0; i <= kMaxObjectDepth; ++i) {
      // Writes T0 to T64, which is 65 templates. A nested template's root takes the place of the
      // child that names it, so T0 is level 1 and T64 is level 65, one past the limit of 64.
      Write("Chain/T" + std::to_string(i) + ".json",
            i == kMaxObjectDepth ? R"({"name": "End"})"
                                 : R"({"name": "Link", "children": [{"template": "Chain/T)" + std::to_string(i + 1) + "\"}]}");
    }
    // Start plus T2 to T64 is 1 + 63 = 64 levels, exactly the limit.
    Write("Chain/Short.json", R"({"name": "Start", "children": [{"template": "Chain/T2"}]})");
    Resources::SetRoot(root_);
  }
  void TearDown() override {
    // The root is restored before the folder it pointed at is deleted.
    Resources::SetRoot(savedRoot_);
    std::filesystem::remove_all(root_);
  }
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((root_ / relative).parent_path());
    std::ofstream(root_ / relative) << text;
  }

  std::filesystem::path root_;
  std::filesystem::path savedRoot_;
};

TEST_F(HostileContentTest, EachIsRefusedWithOneLineNamingTheFileAndTheReason) {
  struct Case {
    const char* path;
    const char* says;
  };
  // The column for Levels/Deep follows from its text: one round is 14 characters and two levels,
  // so 64 rounds fill 896 characters and 128 levels, and the next brace, at column 897, is one too
  // many. Levels/Folder appears twice to check two parts of the same message.
  const Case cases[] = {
      {"Levels/Folder", "Cannot load Levels/Folder: no file Levels/Folder, Levels/Folder.json in "},
      {"Levels/Folder", "; Levels/Folder.json is a directory"},
      {"Levels/Huge", "Levels/Huge.json is larger than the 4194304 bytes a content file may have (4194305 bytes)"},
      {"Levels/Deep", "Levels/Deep.json at line 1, column 897: nested deeper than 128 levels"},
      // The parser throws a different exception for a number past the range of a double.
      {"Levels/BigNumber", "Levels/BigNumber.json: a number is too large to read"},
      {"Chain/T0", "Chain/T64.json at /: objects nested deeper than 64 levels (in template Chain/T0)"},
  };
  for (const Case& c : cases) {
    // Starts every case with an empty cache, so none depends on what an earlier one loaded.
    Resources::ClearCache();
    LogCapture log;
    EXPECT_EQ(Template::LoadResource(c.path), nullptr) << c.path;
    ASSERT_EQ(log.Lines().size(), 1u) << c.path;
    EXPECT_EQ(log.Lines()[0].rfind("ERROR [Resources] ", 0), 0u) << log.Lines()[0];
    EXPECT_NE(log.Lines()[0].find(c.says), std::string::npos) << log.Lines()[0];
  }
  // The same rules hold for data assets and texts.
  LogCapture log;
  EXPECT_EQ(DataAsset::LoadResource("Levels/Huge"), nullptr);
  EXPECT_EQ(TextAsset::LoadResource("Levels/Folder"), nullptr);
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[0].find("larger than the 4194304 bytes"), std::string::npos) << log.Lines()[0];
  EXPECT_NE(log.Lines()[1].find("Levels/Folder.json is a directory"), std::string::npos) << log.Lines()[1];
  // A chain within the limit builds.
  EXPECT_NE(Template::LoadResource("Chain/Short"), nullptr);
}

// A document made in code skips the parser's depth check; the builder keeps its own.
TEST_F(HostileContentTest, ADocumentNestedThirtyThousandDeepFailsWithoutOverflowingTheStack) {
  // Grows the document from the outside in, moving the pointer to the new child each round. It
  // stays valid because only the innermost object is changed.
  nlohmann::json document = nlohmann::json::object();
  nlohmann::json* innermost = &document;
  for (int i = 0; i < 30000; ++i) {
    (*innermost)["children"] = nlohmann::json::array({nlohmann::json::object()});
    innermost = &(*innermost)["children"][0];
  }
  LogCapture log;
  // Moved in, because copying would walk down all the levels of the document.
  EXPECT_EQ(Template::FromJson(std::move(document), "Test/Deep"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("objects nested deeper than 64 levels"), std::string::npos) << log.Lines()[0];
}

TEST(JsonTextTest, NestingIsCountedOutsideStringsOnly) {
  nlohmann::json parsed;
  std::string error;
  const std::string brackets(500, '[');
  // 500 brackets inside a string are far over the limit of 128 but must not count. The escaped
  // quote after them must not end the string either, or the brace behind it would be taken for
  // structure.
  EXPECT_TRUE(ParseJsonText("{\"name\": \"" + brackets + "\\\"{\"}", "Test/Name", parsed, error)) << error;
  EXPECT_EQ(parsed["name"], brackets + "\"{");
  // 128 nested arrays pass. One more pair around them puts the 129th opening bracket at column
  // 129, the column that the error names.
  const std::string atLimit = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  EXPECT_TRUE(ParseJsonText(atLimit, "Test/AtLimit", parsed, error)) << error;
  EXPECT_FALSE(ParseJsonText("[" + atLimit + "]", "Test/PastLimit", parsed, error));
  EXPECT_EQ(error, "Test/PastLimit at line 1, column 129: nested deeper than 128 levels");
  // 1e400 is valid JSON grammar but too large for a double, so the parser reports it without a
  // line and column.
  EXPECT_FALSE(ParseJsonText("[1e400]", "Test/Overflow", parsed, error));
  EXPECT_EQ(error, "Test/Overflow: a number is too large to read");
}

}  // namespace
}  // namespace engine::resources_test
