/*
 * Works the settings screen from the main menu and checks that each control acts at once and is
 * stored. Taps go through the real buttons; the results are read from the widgets, the managers,
 * the stored preferences and the saved record. Effects that would leave the program are caught on
 * the way out: vibration by a virtual SDL gamepad that counts impulses, and the browser by a
 * replaced URL opener. Starting values are stored before the boot, and baselines are taken after
 * the screen is open, so that only the tap under test is measured.
 */
#include "modules/MenuSetting/Manager/SettingManager.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/input/Gamepads.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Common/Storage/SaveDataHelper.h"
#include "game/GameConfigs/GameConfigs.h"
#include "game/Managers/HapticManager.h"
#include "game/SaveData/SaveDataManager.h"
#include "modules/AudioManager/AudioManager.h"
#include "modules/MenuHome/Manager/MainMenuManager.h"
#include "modules/MenuPopupNotice2Options/Manager/MenuPopupNotice2OptionsManager.h"
#include "tests/harness/GameHarness.h"
#include "tests/modules/MenuHome/MenuFlow.h"

namespace {

using Ossel::AudioManager;
using Ossel::SettingManager;
using Ossel::SettingUI;

// Adds the settings button, the audio sources and the switch pictures to the menu fixture, and
// resets the URL opener after each test.
class SettingScreenTest : public grindleby::testing::MenuFlowTest {
 protected:
  // The opener is static and outlives the test. The one installed by the privacy policy test
  // refers to a local vector that is already gone here, so it must not stay in place.
  ~SettingScreenTest() override { engine::Platform::SetURLOpener({}); }

  static void StoreRecord(const Scarrow::UserData& data) {
    Plenth::Common::SaveDataHelper::SetJSONData(Scarrow::PlayerPrefsVar::USER_DATA, data.ToJson());
  }

  // The menu's settings button.
  SettingUI* Open() {
    if (!game_.TapUi("SettingsButton")) return nullptr;
    return SettingManager::Instance()->UI();
  }
  // Sounds started so far on the layer the buttons' clicks use.
  int SoundsPlayed() const { return Source("SoundLayer0")->playingOneShotCount(); }

  // Whether the switch shows its on sprite.
  static bool ShowsOn(const Ossel::SwitchUI* switchUI) {
    const auto* image = switchUI->gameObject()->GetComponent<engine::Image>();
    // No override sprite counts as off, so the path is read only when there is one.
    return image->overrideSprite() != nullptr && image->overrideSprite()->ResourcePath() == "Sprites/UI/Switch#on";
  }

  engine::AudioSource* Source(std::string_view name) const {
    return game_.FindComponent<engine::AudioSource>(std::string("Managers/AudioManager/") + std::string(name));
  }

};

// The parameter is the value saved before the boot, so both starting positions are flipped and
// flipped back.
class ControlToggleTest : public SettingScreenTest, public ::testing::WithParamInterface<bool> {};

TEST_P(ControlToggleTest, ShowsTheSavedControlsSwitchAndFlippingSavesIt) {
  const bool saved = GetParam();
  Scarrow::UserData data = Scarrow::SaveDataManager::FirstRunUserData();
  data.IsEnableControl = saved;
  StoreRecord(data);
  BootToMenu();
  SettingUI* ui = Open();
  ASSERT_NE(ui, nullptr);
  EXPECT_EQ(ui->ControlToggle()->isOn(), saved);

  const size_t savesBefore = game_.Events("save_written").size();
  ASSERT_TRUE(game_.TapUi("ControlToggle"));
  EXPECT_EQ(ui->ControlToggle()->isOn(), !saved);
  EXPECT_EQ(Scarrow::SaveDataManager::Instance()->GetUserData().IsEnableControl, !saved);
  // The fallback is the value that would be wrong here, so a missing field fails the check. With
  // saved true, the record must say false and the fallback is true; the last check of the test
  // turns this round.
  EXPECT_EQ(game_.SavedRecord().value("IsEnableControl", saved), !saved);
  EXPECT_EQ(game_.Events("save_written").size(), savesBefore + 1);

  ASSERT_TRUE(game_.TapUi("ControlToggle"));
  EXPECT_EQ(ui->ControlToggle()->isOn(), saved);
  EXPECT_EQ(game_.SavedRecord().value("IsEnableControl", !saved), saved);
}

INSTANTIATE_TEST_SUITE_P(Saved, ControlToggleTest, ::testing::Bool());

// SDL calls this for each rumble request and hands back the userdata pointer set in the
// description, here the pad's impulse counter. Returning 0 reports success.
int SDLCALL CountRumble(void* userdata, Uint16 low, Uint16 high) {
  // SDL also calls with zeros when an impulse's time is up.
  if (low != 0 || high != 0) ++*static_cast<int*>(userdata);
  return 0;
}

// A gamepad SDL believes is plugged in, counting the impulses it is given.
class VirtualGamepad {
 public:
  // The steps depend on each other: the subsystem must be up before a device can be attached, and
  // the engine can add the pad only by the index that attaching returned. The checks are EXPECT
  // because a fatal assertion cannot be used in a constructor.
  VirtualGamepad() {
    EXPECT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    // Zeroed first, so the callbacks that are not set below stay null.
    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    // SDL keeps the address of this member, so the object must stay where it is while the device
    // is attached.
    desc.userdata = &impulses;
    desc.Rumble = CountRumble;
    deviceIndex_ = SDL_JoystickAttachVirtualEx(&desc);
    EXPECT_GE(deviceIndex_, 0) << SDL_GetError();
    EXPECT_GE(engine::Gamepads::Add(deviceIndex_), 0);
  }
  ~VirtualGamepad() {
    // Teardown runs in reverse: the engine lets go of its pads, the device is detached, and the
    // subsystem is released last.
    engine::Gamepads::CloseAll();
    if (deviceIndex_ >= 0) SDL_JoystickDetachVirtual(deviceIndex_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  }
  int impulses = 0;

 private:
  // Negative while nothing is attached; the destructor then skips the detach.
  int deviceIndex_ = -1;
};

TEST_F(SettingScreenTest, VibrationTurnedOnGivesOneImpulseAndTurnedOffNone) {
  // Stored before the boot so that the game starts with vibration off and the first tap turns it
  // on.
  engine::PlayerPrefs::SetInt(AudioManager::KEY_VIBRATE, 0);
  BootToMenu();
  // Created after the boot and local to the test body, so it is detached before the fixture is
  // torn down.
  VirtualGamepad pad;
  SettingUI* ui = Open();
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(ui->VibrationToggle()->isOn());

  ASSERT_TRUE(game_.TapUi("VibrationToggle"));
  EXPECT_EQ(pad.impulses, 1);
  EXPECT_TRUE(ui->VibrationToggle()->isOn());
  EXPECT_TRUE(AudioManager::Instance()->IsEnableVibrate());
  EXPECT_TRUE(Scarrow::HapticManager::Instance()->CanVibrate());
  // The fallback -1 tells a preference that was never written from a stored 0 or 1.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioManager::KEY_VIBRATE, -1), 1);

  ASSERT_TRUE(game_.TapUi("VibrationToggle"));
  // Still 1: turning vibration off adds no impulse to the one from turning it on.
  EXPECT_EQ(pad.impulses, 1);
  EXPECT_FALSE(ui->VibrationToggle()->isOn());
  EXPECT_FALSE(Scarrow::HapticManager::Instance()->CanVibrate());
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioManager::KEY_VIBRATE, -1), 0);
}

TEST_F(SettingScreenTest, MusicAndSoundSwitchesActAtOnceAndOutliveARestart) {
  BootToMenu();
  SettingUI* ui = Open();
  ASSERT_NE(ui, nullptr);
  ASSERT_TRUE(Source("Music")->isPlaying());
  EXPECT_TRUE(ShowsOn(ui->MusicSwitchUI()));
  EXPECT_TRUE(ShowsOn(ui->SoundSwitchUI()));

  ASSERT_TRUE(game_.TapUi("MusicSwitch"));
  EXPECT_FALSE(AudioManager::Instance()->IsEnableMusic());
  EXPECT_FALSE(Source("Music")->isPlaying());
  EXPECT_TRUE(Source("Music")->mute());
  EXPECT_FALSE(ShowsOn(ui->MusicSwitchUI()));

  ASSERT_TRUE(game_.TapUi("SoundSwitch"));
  EXPECT_FALSE(AudioManager::Instance()->IsEnableSound());
  EXPECT_FALSE(ShowsOn(ui->SoundSwitchUI()));
  // Counted after the switch was tapped, because button clicks play on this same layer; only the
  // direct call that follows is measured.
  int played = SoundsPlayed();
  AudioManager::Instance()->PlaySfxTapButton();
  EXPECT_EQ(SoundsPlayed(), played);

  // Started again on the same data folder: both stay off, and the screen says so.
  game_.ReplaceScene();
  BootToMenu();
  EXPECT_FALSE(AudioManager::Instance()->IsEnableMusic());
  EXPECT_FALSE(AudioManager::Instance()->IsEnableSound());
  // The start's music runs silent until the switch is on again.
  EXPECT_TRUE(Source("Music")->mute());
  // The earlier pointer belonged to the scene that was replaced, so the screen is opened and
  // fetched again.
  ui = Open();
  ASSERT_NE(ui, nullptr);
  EXPECT_FALSE(ShowsOn(ui->MusicSwitchUI()));
  EXPECT_FALSE(ShowsOn(ui->SoundSwitchUI()));

  // And back on: the music plays again and a tap is heard.
  ASSERT_TRUE(game_.TapUi("MusicSwitch"));
  ASSERT_TRUE(game_.TapUi("SoundSwitch"));
  EXPECT_TRUE(Source("Music")->isPlaying());
  EXPECT_FALSE(Source("Music")->mute());
  // The two taps above may have added clicks of their own, so the count is read again before the
  // sound that must add exactly one.
  played = SoundsPlayed();
  AudioManager::Instance()->PlaySfxTapButton();
  EXPECT_EQ(SoundsPlayed(), played + 1);
  EXPECT_TRUE(ShowsOn(ui->MusicSwitchUI()));
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioManager::KEY_MUSIC, -1), 1);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(AudioManager::KEY_SOUND, -1), 1);
}

// The question comes first; only its yes puts the player back on level 1, and nothing else of
// the record moves.
TEST_F(SettingScreenTest, ResetProgressAsksThenStartsAgainFromLevelOne) {
  Scarrow::UserData data = Scarrow::SaveDataManager::FirstRunUserData();
  data.CurrentLevel = 12;
  data.NumberOfDeaths = -7;
  data.OwnedSkinIDs = {0, 1};
  data.UsingSkinID = 1;
  data.Rank = 4;
  StoreRecord(data);
  BootToMenu();
  ASSERT_NE(Open(), nullptr);
  // The reference for both answers, taken once the screen is open and before the question is
  // asked.
  const nlohmann::json before = game_.SavedRecord();

  auto* notice = Scarrow::MenuPopupNotice2OptionsManager::Instance();
  // A path that is not found yields "(none)", so a missing label fails the comparison with a
  // readable text instead of a null access.
  auto label = [notice](std::string_view path) {
    engine::Transform* found = notice->PopupNoticeUI()->transform()->Find(path);
    return found != nullptr ? found->gameObject()->GetComponent<engine::Text>()->text() : std::string("(none)");
  };
  // The refusal comes first because level 12 is still there to be kept. After a yes the level
  // would already be 1 and the no could not be told from a reset.
  for (const char* answer : {"CloseButton", "ConfirmButton"}) {
    ASSERT_TRUE(game_.TapUi("ResetProgress")) << answer;
    ASSERT_NE(notice->PopupNoticeUI(), nullptr) << answer;
    EXPECT_EQ(label("Dimmer/Popup/Title"), "NOTICE");
    EXPECT_EQ(label("Dimmer/Popup/Message"), "Do you want to play from Level 1 again?");
    if (std::string_view(answer) == "CloseButton") {
      ASSERT_TRUE(game_.TapUi(answer));
      EXPECT_EQ(game_.SavedRecord(), before);
      EXPECT_EQ(Scarrow::SaveDataManager::Instance()->GetUserData().CurrentLevel, 12);
    } else {
      ASSERT_TRUE(game_.TapUi(answer));
    }
    EXPECT_EQ(notice->PopupNoticeUI(), nullptr) << answer;
    // The settings screen is still there under the question.
    EXPECT_NE(SettingManager::Instance()->UI(), nullptr) << answer;
  }
  // Only one field is replaced in the copy, so a change to deaths, skins or rank would also fail.
  nlohmann::json expected = before;
  expected["CurrentLevel"] = 1;
  EXPECT_EQ(game_.SavedRecord(), expected);
  EXPECT_EQ(Scarrow::SaveDataManager::Instance()->GetUserData().CurrentLevel, 1);
}

// One configured address and whether tapping the button may open it.
struct PolicyCase {
  // Used as the test's name suffix, which GoogleTest limits to letters, digits and underscores.
  const char* name;
  // The module's template with this address; empty keeps the shipped one.
  const char* address;
  bool opens;
};

class PrivacyPolicyTest : public SettingScreenTest, public ::testing::WithParamInterface<PolicyCase> {};

TEST_P(PrivacyPolicyTest, OpensTheConfiguredAddressInTheBrowser) {
  const PolicyCase& policy = GetParam();
  // Overriding the template has to come before the boot that loads the manager. The test for empty
  // looks at the first character, so the single space of the Missing case does replace the shipped
  // address.
  if (*policy.address != '\0') {
    game_.WriteAsset("Ossel/SettingManager.json",
                     std::string(R"({"name": "SettingManager", "components": [{"type": "SettingManager", )") +
                         R"("fields": {"_privacyPolicyURL": ")" + policy.address + R"("}}]})");
  }
  std::vector<std::string> opened;
  // Collects the addresses instead of starting a browser, and returns true to report that the
  // address was opened.
  engine::Platform::SetURLOpener([&opened](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  BootToMenu();
  // Read from the manager, so the shipped case needs no copy of the address here.
  const std::string configured = SettingManager::Instance()->PrivacyPolicyURL();
  ASSERT_NE(Open(), nullptr);
  ASSERT_TRUE(game_.TapUi("PrivacyPolicy"));
  if (policy.opens) {
    // Comparing the whole list also fails if the address is opened twice.
    EXPECT_EQ(opened, std::vector<std::string>{configured});
    // rfind with position 0 can match only at the very start, so this is a prefix check.
    EXPECT_EQ(configured.rfind("https://", 0), 0u) << configured;
  } else {
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(game_.Log().Contains("[SettingManager] The privacy policy address"));
  }
  // The screen stays open under the browser.
  EXPECT_NE(SettingManager::Instance()->UI(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Addresses, PrivacyPolicyTest,
                         ::testing::Values(PolicyCase{"Shipped", "", true}, PolicyCase{"NotWeb", "javascript:alert(1)", false},
                                           PolicyCase{"Missing", " ", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingScreenTest, TheBackKeyAndTheCloseButtonCloseTheScreen) {
  BootToMenu();
  // Round 0 closes with the key and round 1 with the button; the second opening also shows that
  // the screen can come back after the first close.
  for (int round = 0; round < 2; ++round) {
    ASSERT_NE(Open(), nullptr) << round;
    if (round == 0) {
      game_.Tap(engine::Key::Escape);
      game_.Step();
    } else {
      ASSERT_TRUE(game_.TapUi("Close"));
    }
    EXPECT_EQ(SettingManager::Instance()->UI(), nullptr) << round;
    // The manager's pointer and the scene are checked separately: a cleared pointer alone would
    // not show that the object is gone.
    EXPECT_EQ(game_.Find("SettingUI"), nullptr) << round;
    // Back on the main menu.
    EXPECT_NE(Menu(), nullptr) << round;
    EXPECT_NE(game_.Find("SettingsButton"), nullptr) << round;
  }
  size_t settingsClosed = 0;
  // Adds 1 for each closing of this screen and 0 for others, so the two rounds must give 2.
  for (const auto& event : game_.Events("screen_closed")) settingsClosed += event.value("path", "") == "Ossel/SettingUI";
  EXPECT_EQ(settingsClosed, 2u);
}

}  // namespace
