/*
 * Checks how resources are found, read, cached and refused, and how component types are looked up
 * by name. Text and data assets are loaded by a path without an extension below the fixture's
 * root, and a second load has to return the same pointer. Failures are judged by the captured log
 * as well as by the empty result. The registry test needs no files, but it works on the shared
 * registry, so its refused registration has to leave that unchanged.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"
#include "tests/engine/resources/ResourceFixture.h"
#include "tests/engine/resources/TemplateTestTypes.h"

namespace engine::resources_test {
namespace {

using ResourcesTest = ResourceFixture;

TEST_F(ResourcesTest, TextAssetsTryTxtJsonAndNoExtensionAndAreCached) {
  struct Case {
    const char* path;
    const char* firstLine;
  };
  // The three cases cover a .txt file, a .json file read as plain text and a file without an
  // extension.
  for (const Case& c : {Case{"Text/BotNames", "Ada"}, Case{"Text/app_configs", R"({"adsEnabled": true, "interstitialEvery": 3})"},
                        Case{"Text/Plain", "no extension here"}}) {
    std::shared_ptr<TextAsset> text = TextAsset::LoadResource(c.path);
    ASSERT_NE(text, nullptr) << c.path;
    EXPECT_EQ(text->Lines().front(), c.firstLine);
    EXPECT_EQ(text->ResourcePath(), c.path);
    // Compares pointers, not contents: the general Load and the type's own LoadResource must share
    // one cached object.
    EXPECT_EQ(Resources::Load<TextAsset>(c.path), text);
  }
  // A line break at the end of the file must not show up as an extra empty line.
  EXPECT_EQ(TextAsset::LoadResource("Text/BotNames")->Lines(), (std::vector<std::string>{"Ada", "Bram", "Cyra"}));
}

TEST_F(ResourcesTest, AMissingResourceLogsOneLineAndReturnsEmpty) {
  LogCapture log;
  EXPECT_EQ(TextAsset::LoadResource("Text/Nope"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  // The message lists the names in the order they were tried, the bare path before the one with
  // .txt.
  EXPECT_EQ(log.Lines()[0].rfind("ERROR [Resources] Cannot load Text/Nope: no file Text/Nope, Text/Nope.txt", 0), 0u)
      << log.Lines()[0];

  std::string text;
  // The path leads out of the root and back to a file that exists, since the root folder is itself
  // called templates. It is refused for its form, not because the file is missing.
  EXPECT_FALSE(Resources::ReadText("../templates/Text/BotNames", {".txt"}, text));
  EXPECT_TRUE(Resources::ResolvePath("/etc/passwd", {}).empty());
  // Two lines in all: the missing text and the path with "..". ResolvePath turned the absolute
  // path down without logging.
  ASSERT_EQ(log.Lines().size(), 2u);
  EXPECT_NE(log.Lines()[1].find("../templates/Text/BotNames: not a path below the asset folder"), std::string::npos);
}

TEST_F(ResourcesTest, DataAssetsReadRecordsEnumsColoursAndResourcesOncePerPath) {
  std::shared_ptr<TplSkin> skin = Resources::LoadAsset<TplSkin>("Data/Skin");
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->typeName(), "TplSkin");
  EXPECT_EQ(skin->_title, "Duck");
  EXPECT_EQ(skin->_price, 250);
  EXPECT_EQ(skin->_rarity, TplRarity::Epic);
  EXPECT_FLOAT_EQ(skin->_tint.g, 128.0f / 255.0f);
  EXPECT_FLOAT_EQ(skin->_tint.a, 128.0f / 255.0f);
  ASSERT_EQ(skin->_frames.size(), 2u);
  EXPECT_EQ(skin->_frames[1]._name, "blink");
  EXPECT_FLOAT_EQ(skin->totalDuration, 0.75f);
  ASSERT_NE(skin->_names, nullptr);
  // The text named by a field comes from the same cache as a direct load, so the pointers are
  // equal.
  EXPECT_EQ(skin->_names, TextAsset::LoadResource("Text/BotNames"));
  EXPECT_EQ(Resources::LoadAsset<TplSkin>("Data/Skin"), skin);
  // Loading through the base class gives the object that was cached for the derived type.
  EXPECT_EQ(DataAsset::LoadResource("Data/Skin"), skin);
}

TEST_F(ResourcesTest, ADataAssetOfAnotherTypeGivesOneLineAndNothing) {
  LogCapture log;
  // The file itself is sound; only the requested type differs, and the caller gets null rather
  // than a pointer of the wrong type.
  EXPECT_EQ(Resources::LoadAsset<TplTuning>("Data/Skin"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("[Resources] Cannot load Data/Skin: it is a TplSkin, not a TplTuning"),
            std::string::npos)
      << log.Lines()[0];
}

// One bad value costs its field, never the asset: each gets one line and its default.
TEST_F(ResourcesTest, ADataAssetWithBadFieldsLoadsWithTheirDefaultsAndOneLineEach) {
  LogCapture log;
  std::shared_ptr<TplSkin> skin = Resources::LoadAsset<TplSkin>("Data/BadFieldsSkin");
  ASSERT_NE(skin, nullptr);
  // A default-built skin supplies the expected values, so the test still holds when a default is
  // changed.
  const TplSkin defaults;
  EXPECT_EQ(skin->_title, "Goose");
  EXPECT_EQ(skin->_price, defaults._price);
  EXPECT_EQ(skin->_rarity, defaults._rarity);
  EXPECT_EQ(skin->_tint, defaults._tint);
  // The bad duration is in the frame at index 1, yet the frame before it goes too, because a list
  // is kept or dropped as a whole.
  EXPECT_TRUE(skin->_frames.empty());
  EXPECT_FLOAT_EQ(skin->totalDuration, 0.0f);
  ASSERT_NE(skin->_names, nullptr);

  const char* expected[] = {
      "Data/BadFieldsSkin.json at /fields/_price: the number is outside -2147483648 to 2147483647; the field keeps its default",
      "Data/BadFieldsSkin.json at /fields/_rarity: unknown value \"Legendary\"; the field keeps its default",
      "Data/BadFieldsSkin.json at /fields/_tint: expected a colour",
      "Data/BadFieldsSkin.json at /fields/_frames/1/_duration: expected a number, found string; the field keeps its default",
      "Data/BadFieldsSkin.json at /fields/_colour: unknown field \"_colour\" of TplSkin; the field is ignored",
  };
  // With five lines in the log and each of the five texts found exactly once, no line is left
  // unexplained.
  ASSERT_EQ(log.Lines().size(), std::size(expected));
  for (const char* line : expected) EXPECT_EQ(log.Count(line), 1) << line;
  EXPECT_EQ(log.Count("ERROR [Resources] "), static_cast<int>(std::size(expected)));
  // Loaded once: the lines are not repeated for the next holder.
  log.Clear();
  // Same pointer and an empty log: the second load comes from the cache and does not check the
  // fields again.
  EXPECT_EQ(Resources::LoadAsset<TplSkin>("Data/BadFieldsSkin"), skin);
  EXPECT_TRUE(log.Lines().empty());
}

// Never registered under a name of its own, so it can stand for a rejected type and for an unknown
// one.
class TplImpostor : public Component {};

TEST(ComponentRegistryTest, FindsTypesByNameAndLiveComponentsByTypeAndKeepsTheFirstOfTwoNames) {
  ComponentRegistry& registry = ComponentRegistry::Instance();
  const ComponentType* door = registry.Find("TplDoor");
  ASSERT_NE(door, nullptr);
  EXPECT_NE(door->FindMethod("OpenBy"), nullptr);
  EXPECT_EQ(door->FindMethod("OpenBy")->argumentKind, "int");
  EXPECT_NE(door->FindField("_label"), nullptr);
  std::vector<std::string> names = registry.Names();
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));
  EXPECT_NE(std::find(names.begin(), names.end(), "Transform"), names.end());

  LogCapture log;
  // The name is taken, so the call returns false and logs it. The entry found earlier must stay in
  // place, at the same address and with the same list of names.
  EXPECT_FALSE(registry.Register<TplImpostor>("TplDoor"));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_NE(log.Lines()[0].find("\"TplDoor\" is registered twice"), std::string::npos);
  EXPECT_EQ(registry.Find("TplDoor"), door);
  EXPECT_EQ(registry.Names(), names);

  Scene scene;
  scene.MakeCurrent();
  GameObject* object = GameObject::Create("Door");
  auto* live = object->AddComponent<TplDoor>();
  auto* impostor = object->AddComponent<TplImpostor>();
  EXPECT_EQ(registry.TypeOf(*live), door);
  // The refused registration left no entry for this type, so a live component of it has no type to
  // report, not even TplDoor.
  EXPECT_EQ(registry.TypeOf(*impostor), nullptr);
}

}  // namespace
}  // namespace engine::resources_test
