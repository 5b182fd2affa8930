#include "modules/MenuHome/Manager/MainMenuManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/Character/Character.h"
#include "game/Managers/EventManager.h"
#include "game/Skin/SkinManager.h"
#include "game/Skin/SkinSO.h"
#include "modules/AudioManager/AudioManager.h"
#include "modules/MenuHome/Manager/QuitGamePrompt.h"
#include "tests/modules/MenuHome/MenuFlow.h"

namespace grindleby::testing {
namespace {

using MainMenuTest = MenuFlowTest;

std::string SpritePath(const engine::Image* image) {
  return image != nullptr && image->sprite() ? image->sprite()->ResourcePath() : std::string("(none)");
}

TEST_F(MainMenuTest, TheRankLabelReadsNoRankWorld) {
  BootToMenu();
  for (const int rank : {7, 120}) {
    Record().Rank = rank;
    Ossel::MainMenuManager::Instance()->ShowUI();
    ASSERT_NE(Menu(), nullptr);
    EXPECT_EQ(Menu()->RankTMP()->text(), "NO. " + std::to_string(rank) + " WORLD");
  }
  // Shown again while open, it is the same screen, wired once: one tap still starts one play.
  EXPECT_EQ(Count("screen_shown", "Ossel/MainMenuUI"), 3u);
  EXPECT_EQ(Count("screen_closed", "Ossel/MainMenuUI"), 0u);
}

TEST_F(MainMenuTest, TwoQuickPlayTapsStartOneLevel) {
  BootToMenu();
  Record().CurrentLevel = 2;
  const int clicksBefore = ClickSounds();
  const int64_t tapped = game_.Frame();
  ASSERT_TRUE(game_.TapUi("PlayButton"));
  EXPECT_GT(ClickSounds(), clicksBefore) << "the button's click sound";
  // The menu stays behind the closing curtains, so a second tap lands on it.
  ASSERT_NE(game_.Find("PlayButton"), nullptr);
  ASSERT_TRUE(game_.TapUi("PlayButton"));
  // The level comes after the curtains' second; control a second after that.
  ASSERT_GE(game_.StepUntil([&] { return !game_.Events("level_built").empty(); }, 90), 0);
  EXPECT_GE(game_.Frame() - tapped, 60);
  EXPECT_EQ(Menu(), nullptr);
  EXPECT_EQ(Count("screen_closed", "Ossel/MainMenuUI"), 1u);
  EXPECT_NE(game_.CharacterState(), Scarrow::Character::State::CanControl);
  game_.Step(61);
  EXPECT_EQ(game_.CharacterState(), Scarrow::Character::State::CanControl);
  game_.Step(120);
  const auto built = game_.Events("level_built");
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].value("level", 0), 2);
}

// Each switch flips the audio manager's setting, stores it at once and shows its state; a menu
// built again shows the stored state.
TEST_F(MainMenuTest, TheMusicAndSoundSwitches) {
  BootToMenu();
  struct Case {
    const char* button;
    std::function<bool()> isOn;
    std::string_view key;
    std::function<engine::Image*()> icon;
    const char* onSprite;
    const char* offSprite;
  };
  Ossel::AudioManager* audio = Ossel::AudioManager::Instance();
  const Case cases[] = {
      {"MusicButton", [&] { return audio->IsEnableMusic(); }, Ossel::AudioManager::KEY_MUSIC,
       [] { return Menu()->MusicImg(); }, "Sprites/UI/Icons#music", "Sprites/UI/Icons#music_off"},
      {"SoundButton", [&] { return audio->IsEnableSound(); }, Ossel::AudioManager::KEY_SOUND,
       [] { return Menu()->SoundImg(); }, "Sprites/UI/Icons#sound", "Sprites/UI/Icons#sound_off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ASSERT_TRUE(c.isOn());
    EXPECT_EQ(SpritePath(c.icon()), c.onSprite);
    ASSERT_TRUE(game_.TapUi(c.button));
    EXPECT_FALSE(c.isOn());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 0);
    EXPECT_EQ(SpritePath(c.icon()), c.offSprite);

    Ossel::MainMenuManager::Instance()->ReleaseUI();
    Ossel::MainMenuManager::Instance()->ShowUI();
    EXPECT_EQ(SpritePath(c.icon()), c.offSprite);

    ASSERT_TRUE(game_.TapUi(c.button));
    EXPECT_TRUE(c.isOn());
    EXPECT_EQ(engine::PlayerPrefs::GetInt(c.key, -1), 1);
    EXPECT_EQ(SpritePath(c.icon()), c.onSprite);
  }
  EXPECT_EQ(audio->CurrentMusicId(), "MainBG");
}

// The character shows the skin in use at twice its size on the levels' pixel grid, follows a
// choice of skin, and the skin button's marker tells of a skin unlocked since.
TEST_F(MainMenuTest, TheCharacterAndTheNewSkinMarker) {
  BootToMenu();
  Scarrow::SkinManager* skins = Scarrow::SkinManager::Instance();
  const std::shared_ptr<Scarrow::SkinSO> inUse = skins->UsingSkin();
  ASSERT_NE(inUse, nullptr);
  engine::Image* character = Menu()->CharacterImg();
  EXPECT_EQ(character->sprite(), inUse->CharacterSpr());
  const engine::RectInt rect = inUse->CharacterSpr()->rect();
  EXPECT_FLOAT_EQ(character->rectTransform()->sizeDelta().x, rect.w * 15.0f);
  EXPECT_FLOAT_EQ(character->rectTransform()->sizeDelta().y, rect.h * 15.0f);
  // The popup's reset of the marker (a new save's first skin counts as new until then).
  Scarrow::EventManager::Instance()->ResetNewSkinNoti.Invoke();
  EXPECT_EQ(SpritePath(Menu()->SkinNotiImg()), "Sprites/UI/Markers#yellow");

  // The counter at -30 unlocks the frog: the menu built after that marks it.
  Record().NumberOfDeaths = -30;
  Ossel::MainMenuManager::Instance()->ReleaseUI();
  Ossel::MainMenuManager::Instance()->ShowUI();
  ASSERT_TRUE(skins->HasNewSkin());
  EXPECT_EQ(SpritePath(Menu()->SkinNotiImg()), "Sprites/UI/Markers#red");

  std::shared_ptr<Scarrow::SkinSO> frog;
  for (const auto& skin : skins->ListSkinSO()) {
    if (skin && skin->Name() == "Frog") frog = skin;
  }
  ASSERT_NE(frog, nullptr);
  Scarrow::EventManager::Instance()->ChooseSkin.Invoke(frog);
  EXPECT_EQ(Menu()->CharacterImg()->sprite(), frog->CharacterSpr());
  Scarrow::EventManager::Instance()->ResetNewSkinNoti.Invoke();
  EXPECT_EQ(SpritePath(Menu()->SkinNotiImg()), "Sprites/UI/Markers#yellow");

  // A released menu listens no more.
  Ossel::MainMenuManager::Instance()->ReleaseUI();
  game_.Step();
  Scarrow::EventManager::Instance()->ChooseSkin.Invoke(inUse);
  EXPECT_EQ(Menu(), nullptr);
}

}  // namespace
}  // namespace grindleby::testing

namespace grindleby::testing {
namespace {

// The back key on the menu asks first; no (or the back key again) keeps playing, yes quits
// with the record saved.
TEST_F(MainMenuTest, TheBackKeyAsksBeforeQuitting) {
  BootToMenu();
  struct Case {
    const char* name;
    std::function<void()> answer;
    bool quits;
  };
  const Case cases[] = {
      {"no", [&] { ASSERT_TRUE(game_.TapUi("CloseButton")); }, false},
      {"the back key again", [&] { game_.Tap(engine::Key::Escape); game_.Step(2); }, false},
      {"yes", [&] { ASSERT_TRUE(game_.TapUi("ConfirmButton")); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    game_.Tap(engine::Key::Escape);
    game_.Step(2);
    Scarrow::MenuPopupNotice2OptionsUI* question = Ossel::QuitGamePrompt::Question();
    ASSERT_NE(question, nullptr);
    std::vector<std::string> texts;
    for (engine::Text* text : question->gameObject()->GetComponentsInChildren<engine::Text>()) texts.push_back(text->text());
    EXPECT_NE(std::find(texts.begin(), texts.end(), Ossel::QuitGamePrompt::TITLE), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), Ossel::QuitGamePrompt::MESSAGE), texts.end());
    c.answer();
    game_.Step();
    EXPECT_EQ(Ossel::QuitGamePrompt::Question(), nullptr);
    EXPECT_EQ(engine::Application::IsQuitRequested(), c.quits);
    // The menu stays underneath either way, and the player's level is not touched.
    EXPECT_NE(Menu(), nullptr);
    EXPECT_EQ(Record().CurrentLevel, 1);
  }
  EXPECT_EQ(Count("quit_requested"), 1u);
}

}  // namespace
}  // namespace grindleby::testing
