/*
 * Tests the audio manager as the game builds it, from its template, by looking at which of the
 * template's audio sources sound, what they play and what reaches the preference file. Each test
 * creates a manager, calls Init with the ids to throttle and then steps the scene to let time
 * pass, at 60 frames a second. The helpers work on the object that CreateManager last built, so it
 * has to be called before them. Later tests check the audio table itself, the shipped one and then
 * one with bad rows.
 */
#include "modules/AudioManager/AudioManager.h"

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SoundScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/log/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/resources/DataAsset.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"
#include "engine/time/Time.h"
#include "game/ModuleLinks/GameplayAudio.h"
#include "game/ModuleLinks/ModuleLinks.h"
#include "modules/AudioManager/ScriptableAudioConfig.h"

namespace {

using engine::AudioSource;
using engine::PlayerPrefs;
using Ossel::AudioManager;

// The real module template and audio table, a fresh preference folder and the dummy audio device.
class AudioManagerTest : public testing::Test {
 protected:
  void SetUp() override {
    scene_.MakeCurrent();
    engine::Time::Reset();
    ASSERT_TRUE(engine::AudioDevice::OpenHeld());
    // Kept because a test may move the root into its own folder, which TearDown removes.
    savedRoot_ = engine::Resources::Root();
    engine::Resources::SetRoot(GRINDLEBY_TEST_ASSET_DIR);
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "grindleby-audio-XXXXXX").string();
    // mkdtemp replaces the X's inside the string itself, so the folder's real name is known only
    // after this call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    folder_ = pattern;
    PlayerPrefs::Open(folder_);
  }
  void TearDown() override {
    // Closed while its folder still exists, ahead of the removal.
    PlayerPrefs::Close();
    std::filesystem::remove_all(folder_);
    engine::Resources::SetRoot(savedRoot_);
    engine::AudioDevice::Close();
  }

  AudioManager* CreateManager() {
    // Overwrites root_, so a test that builds several managers has to destroy the old one first.
    root_ = engine::Instantiate(engine::Resources::Load<engine::Template>("Ossel/AudioManager"));
    return root_ ? root_->GetComponent<AudioManager>() : nullptr;
  }
  AudioSource* Source(std::string_view child) const {
    engine::Transform* found = root_->transform()->Find(child);
    return found ? found->gameObject()->GetComponent<AudioSource>() : nullptr;
  }
  void StopAll() const {
    // Inactive children are included. The sound table below relies on this ending one-shots as
    // well as main clips.
    for (AudioSource* source : root_->GetComponentsInChildren<AudioSource>(true)) source->Stop();
  }
  // The template's sources that sound right now, main clip or one-shot.
  std::vector<std::string> SoundingSources() const {
    std::vector<std::string> names;
    for (AudioSource* source : root_->GetComponentsInChildren<AudioSource>(true)) {
      if (source->isPlaying() || source->playingOneShotCount() > 0) names.push_back(source->gameObject()->name());
    }
    return names;
  }
  // What another process would read from the store's file now.
  int StoredOnDisk(std::string_view key) const {
    // Reads the file through a second store, so a value held only in memory does not count. The
    // default of -1 matches neither 0 nor 1, which makes a missing key fail the check.
    return engine::PreferenceStore(folder_ / engine::PreferenceStore::kFileName).GetInt(key, -1);
  }

  engine::Scene scene_;
  engine::GameObject* root_ = nullptr;
  std::filesystem::path folder_;
  std::filesystem::path savedRoot_;
};

struct StartupCase {
  const char* name;
  // Holds only the keys written before startup; a key left out is expected to come up as on.
  std::map<std::string, int> stored;
  bool sound, music, vibrate;
};

TEST_F(AudioManagerTest, StartupReadsEachSwitchAndStoresItAsOneOrZero) {
  const StartupCase cases[] = {
      {"first start", {}, true, true, true},
      {"sound off", {{"SOUND", 0}}, false, true, true},
      {"music off, any other number is on", {{"MUSIC", 0}, {"VIBRATE", 7}, {"SOUND", -1}}, true, false, true},
      {"everything off", {{"SOUND", 0}, {"MUSIC", 0}, {"VIBRATE", 0}}, false, false, false},
  };
  for (const StartupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Init stores all three switches, so without this each case would start from the values of the
    // one before.
    PlayerPrefs::DeleteAll();
    for (const auto& [key, value] : c.stored) PlayerPrefs::SetInt(key, value);
    AudioManager* manager = CreateManager();
    ASSERT_NE(manager, nullptr);
    manager->Init({});
    EXPECT_EQ(manager->IsEnableSound(), c.sound);
    EXPECT_EQ(manager->IsEnableMusic(), c.music);
    EXPECT_EQ(manager->IsEnableVibrate(), c.vibrate);
    // Checks the stored form as well as the answer: in the third case VIBRATE 7 and SOUND -1 both
    // read as on and are rewritten as 1.
    EXPECT_EQ(StoredOnDisk(AudioManager::KEY_SOUND), c.sound ? 1 : 0);
    EXPECT_EQ(StoredOnDisk(AudioManager::KEY_MUSIC), c.music ? 1 : 0);
    EXPECT_EQ(StoredOnDisk(AudioManager::KEY_VIBRATE), c.vibrate ? 1 : 0);
    engine::Destroy(root_);
    // Destruction is queued, so a frame has to run before the next case builds its manager.
    scene_.Step();
  }
}

TEST_F(AudioManagerTest, EveryToggleIsOnDiskAtOnce) {
  AudioManager* manager = CreateManager();
  manager->Init({});
  manager->ToggleSfx();
  manager->ToggleMusic();
  manager->ToggleVibrate();
  EXPECT_FALSE(manager->IsEnableSound() || manager->IsEnableMusic() || manager->IsEnableVibrate());
  // No frame has been stepped since the toggles, so the saving must have happened inside the calls
  // themselves.
  EXPECT_FALSE(PlayerPrefs::Store().HasUnsavedChanges());
  EXPECT_EQ(StoredOnDisk("SOUND"), 0);
  EXPECT_EQ(StoredOnDisk("MUSIC"), 0);
  EXPECT_EQ(StoredOnDisk("VIBRATE"), 0);
  // The direct setter has to save just as the toggle does.
  manager->SetIsEnableVibrate(true);
  EXPECT_EQ(StoredOnDisk("VIBRATE"), 1);
}

TEST_F(AudioManagerTest, MusicOffPausesTheMusicAndOnPlaysItAgain) {
  AudioManager* manager = CreateManager();
  manager->Init({});
  AudioSource* music = Source("Music");
  manager->PlayBackgroundMusic("MainBG");
  EXPECT_EQ(manager->CurrentMusicId(), "MainBG");
  ASSERT_TRUE(music->clip());
  EXPECT_EQ(music->clip()->ResourcePath(), "Audio/MainBG");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());

  // Thirty frames are half a second of playback, the position checked below.
  scene_.Step(30);
  manager->SetIsEnableMusic(false);
  EXPECT_TRUE(music->isPaused());
  EXPECT_TRUE(music->mute());
  EXPECT_FALSE(music->isPlaying());
  // A further second passes while the music is paused. Had it only been muted, the position would
  // be 1.5 s instead of 0.5 s.
  scene_.Step(60);
  EXPECT_NEAR(music->time(), 0.5f, 1e-3f);

  manager->SetIsEnableMusic(true);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_FALSE(music->mute());
  EXPECT_NEAR(music->time(), 0.5f, 1e-3f);  // resumed, not restarted

  // Pauses with the switch still on, so this path is tested apart from the setting.
  manager->PauseMusicBg();
  EXPECT_TRUE(music->isPaused());
  manager->StopBackgroundMusic();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(manager->CurrentMusicId(), "");
}

TEST_F(AudioManagerTest, MusicStartedWhileOffRunsMutedUntilTurnedOn) {
  PlayerPrefs::SetInt("MUSIC", 0);
  AudioManager* manager = CreateManager();
  manager->Init({});
  AudioSource* music = Source("Music");
  // The music is started although the switch is off: the source runs muted, which gives the later
  // toggle something to make audible.
  manager->PlayBackgroundMusic("MainBG");
  EXPECT_TRUE(music->mute());
  manager->ToggleMusic();
  EXPECT_FALSE(music->mute());
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioManagerTest, EachSoundPlaysOnItsSource) {
  AudioManager* manager = CreateManager();
  // An id's place in this list picks its source, counting round a pool of three: CharacterJump is
  // 0, CharacterDie 1, ClickButton 2, and CharacterWalk at 3 comes back to 0.
  manager->Init({"CharacterJump", "CharacterDie", "ClickButton", "CharacterWalk"});
  scene_.Step(6);  // past the throttle interval from the ids' start time of 0
  struct Case {
    const char* name;
    std::function<void()> play;
    const char* source;
    const char* clip;
  };
  const Case cases[] = {
      {"tap", [&] { manager->PlaySfxTapButton(); }, "SoundLayer0", "Audio/ClickButton"},
      {"layer 1", [&] { manager->PlaySound("CharacterDie", 0.25f, 1); }, "SoundLayer1", "Audio/CharacterDie"},
      {"first throttled id", [&] { manager->PlayRegularSound("CharacterJump", 0.5f); }, "RegularSound0",
       "Audio/CharacterJump"},
      {"second throttled id", [&] { manager->PlayRegularSound("CharacterDie", 0.5f); }, "RegularSound1",
       "Audio/CharacterDie"},
      {"fourth id wraps round the pool", [&] { manager->PlayRegularSound("CharacterWalk", 0.5f); }, "RegularSound0",
       "Audio/CharacterWalk"},
      {"id left out of Init", [&] { manager->PlayRegularSound("MainBG", 0.5f); }, "SoundLayer0", "Audio/MainBG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Silences the previous case, so the list below can hold only what this case started. No frame
    // runs between cases, so each throttled id appears just once in the table.
    StopAll();
    c.play();
    // Comparing the whole list also proves that no second source sounds.
    EXPECT_EQ(SoundingSources(), std::vector<std::string>{c.source});
    EXPECT_EQ(Source(c.source)->playingOneShotCount(), 1);
    // The clip is compared for the pooled sources only; the layer cases check just which source
    // sounded.
    if (std::string_view(c.source).starts_with("Regular")) {
      ASSERT_NE(Source(c.source)->clip(), nullptr);
      EXPECT_EQ(Source(c.source)->clip()->ResourcePath(), c.clip);
    }
  }
  StopAll();
  // ClickButton was heard above only through the tap call, which does not start its throttle, so
  // it plays here on the third source of the pool.
  manager->PlayRegularSound("ClickButton", 1.0f);
  manager->PlayRegularSound("CharacterJump", 1.0f);  // within the interval of its play above: silent
  EXPECT_EQ(SoundingSources(), std::vector<std::string>{"RegularSound2"});
}

TEST_F(AudioManagerTest, SoundOffPlaysNoClipAndStopsTheWalkingSound) {
  AudioManager* manager = CreateManager();
  manager->Init({"CharacterJump"});
  scene_.Step(6);
  AudioSource* walking = Source("SoundLayer1");
  manager->PlayWalkingSound();
  EXPECT_TRUE(walking->isPlaying());
  EXPECT_EQ(walking->clip()->ResourcePath(), "Audio/CharacterWalk");
  scene_.Step(30);
  // Called again while the sound runs, as a walking character would do repeatedly; a restart would
  // put the position back near 0.
  manager->PlayWalkingSound();
  EXPECT_NEAR(walking->time(), 0.5f, 1e-3f);  // kept going, not restarted

  manager->SetIsEnableSound(false);
  // The check comes after this call, so it holds whether the switch or the call itself stops the
  // source.
  manager->PlayWalkingSound();
  EXPECT_FALSE(walking->isPlaying());
  // Tries every way of starting a sound effect while the switch is off, and the list must stay
  // empty after all of them.
  manager->PlaySfxTapButton();
  manager->PlaySound("CharacterDie", 0.25f, 0);
  manager->PlayRegularSound("CharacterJump", 0.05f);
  manager->PlayWalkingSound();
  EXPECT_EQ(SoundingSources(), std::vector<std::string>{});

  // Sound back on: walking resumes, unless layer 0's own clip is playing.
  manager->SetIsEnableSound(true);
  manager->PlayWalkingSound();
  EXPECT_TRUE(walking->isPlaying());
  AudioSource* layerZero = Source("SoundLayer0");
  // The clip is set on the source by hand because the tap reaches this layer as a one-shot, and
  // here the layer's main clip has to be playing.
  layerZero->SetClip(manager->findAudioClipById("CharacterDie"));
  layerZero->Play();
  manager->PlayWalkingSound();
  EXPECT_FALSE(walking->isPlaying());
  // Stopping a walking sound that is already silent must do no harm.
  manager->StopWalkingSound();
  EXPECT_FALSE(walking->isPlaying());
}

TEST_F(AudioManagerTest, AThrottledSoundRequestedTwiceWithinTheIntervalPlaysOnce) {
  AudioManager* manager = CreateManager();
  manager->Init({"CharacterDie"});
  AudioSource* source = Source("RegularSound0");
  scene_.Step(6);
  manager->PlayRegularSound("CharacterDie", 0.25f);
  // Asked for in the same frame, with no time passed at all, so the count has to stay at one.
  manager->PlayRegularSound("CharacterDie", 0.25f);
  EXPECT_EQ(source->playingOneShotCount(), 1);
  scene_.Step(2);  // 0.033 s later
  // This refused request must not restart the interval. If it did, the request two frames later
  // would come only 0.033 s after it and be refused too.
  manager->PlayRegularSound("CharacterDie", 0.25f);
  EXPECT_EQ(source->playingOneShotCount(), 1);
  scene_.Step(2);  // 0.067 s after the first
  manager->PlayRegularSound("CharacterDie", 0.25f);
  // The first one-shot is still sounding after four frames, so the count is two and not one.
  EXPECT_EQ(source->playingOneShotCount(), 2);
}

TEST_F(AudioManagerTest, AnUnknownIdPlaysNothingAndIsLookedUpOnce) {
  AudioManager* manager = CreateManager();
  manager->Init({});
  // Starts after Init, so the line counts below cover only the lookups made by this test.
  engine::LogCapture log;
  manager->PlaySound("Quack", 1.0f, 0);
  manager->PlaySound("Quack", 1.0f, 1);
  manager->PlayRegularSound("Quack", 1.0f);
  manager->PlayBackgroundMusic("Quack");
  EXPECT_EQ(manager->findAudioClipById("Quack"), nullptr);
  // The id is asked for five times through four different methods, yet logged once, so a failed
  // lookup is remembered as well.
  EXPECT_EQ(log.Count("\"Quack\""), 1);
  EXPECT_TRUE(log.Contains("Audio/AudioConfig"));
  EXPECT_EQ(SoundingSources(), std::vector<std::string>{});
  EXPECT_EQ(manager->findAudioClipById(""), nullptr);
  // The empty id adds no line of its own, which leaves the one about the unknown id.
  EXPECT_EQ(log.Lines().size(), 1u);
  // A known id is found and then served from the cache as the same clip.
  auto die = manager->findAudioClipById("CharacterDie");
  ASSERT_NE(die, nullptr);
  EXPECT_EQ(manager->findAudioClipById("CharacterDie"), die);
}

TEST_F(AudioManagerTest, TheModuleTemplateBuildsTheManagerAndRegistersIt) {
  // Shows that the instance found below comes from the template and not from an earlier test.
  EXPECT_EQ(AudioManager::Instance(), nullptr);
  AudioManager* manager = CreateManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(root_->name(), "AudioManager");
  EXPECT_EQ(AudioManager::Instance(), manager);
  // Game code reaches the manager through this link, so it has to be in place without Init having
  // been called.
  EXPECT_EQ(Scarrow::ModuleLinks::Find<Scarrow::GameplayAudio>(), manager);
  AudioSource* walking = Source("SoundLayer1");
  ASSERT_NE(walking, nullptr);
  EXPECT_TRUE(walking->loop());
  EXPECT_FALSE(walking->playOnAwake());
  EXPECT_EQ(SoundingSources(), std::vector<std::string>{});  // nothing plays before it is asked to
}

TEST_F(AudioManagerTest, EveryClipOfTheTableLoadsAndTheMusicLoopsForHalfAMinute) {
  auto config = engine::Resources::LoadAsset<Ossel::ScriptableAudioConfig>("Audio/AudioConfig");
  ASSERT_NE(config, nullptr);
  std::vector<std::string> ids;
  for (const Ossel::AudioClipData& data : config->AudioData()) {
    ids.push_back(data.AudioId);
    ASSERT_NE(data.AudioClip, nullptr) << data.AudioId;
    EXPECT_GT(data.AudioClip->length(), 0.0f) << data.AudioId;
  }
  // Compares the order of the rows as well as their ids, so adding or moving a row means updating
  // this list.
  EXPECT_EQ(ids, (std::vector<std::string>{"ClickButton", "CharacterDie", "CharacterJump", "CharacterWalk", "MainBG"}));

  // Looping pieces must have every voice end together, or the loop has a gap or a cut.
  for (const char* path : {"Audio/MainBG", "Audio/CharacterWalk"}) {
    SCOPED_TRACE(path);
    std::string text;
    // Parses the script text separately, because the comparison needs the length of each voice and
    // not just that of the finished clip.
    ASSERT_TRUE(engine::Resources::ReadText(path, {".sound"}, text));
    engine::SoundScript script;
    engine::SoundScriptError error;
    ASSERT_TRUE(engine::ParseSoundScript(text, script, error)) << error.line << ": " << error.reason;
    ASSERT_EQ(script.kind, engine::SoundScript::Kind::Music);
    EXPECT_TRUE(script.music.loop);
    // The first voice sets the length the others have to match, so the script needs at least one.
    const double seconds = engine::VoiceSeconds(script.music.voices.front(), script.music.tempo);
    for (const engine::MusicVoice& voice : script.music.voices) {
      EXPECT_DOUBLE_EQ(engine::VoiceSeconds(voice, script.music.tempo), seconds) << voice.name;
    }
  }
  AudioManager* manager = CreateManager();
  auto music = manager->findAudioClipById("MainBG");
  ASSERT_NE(music, nullptr);
  EXPECT_GE(music->length(), 30.0f);
}

// An audio table with a row whose clip is missing and one whose clip does not parse, in a
// private asset folder: the module is still built, and every other row plays.
TEST_F(AudioManagerTest, ATableRowWithABadClipIsLeftOutAndTheModuleStillBuilt) {
  namespace fs = std::filesystem;
  const fs::path assets = folder_ / "assets";
  // Also creates the assets folder itself, which the copy of Audio needs as its parent.
  fs::create_directories(assets / "Ossel");
  // Without the recursive option only the files directly inside Audio are copied.
  fs::copy(fs::path(GRINDLEBY_TEST_ASSET_DIR) / "Audio", assets / "Audio");
  fs::copy_file(fs::path(GRINDLEBY_TEST_ASSET_DIR) / "Ossel/AudioManager.json", assets / "Ossel/AudioManager.json");
  std::ofstream(assets / "Audio/Broken.sound") << "effect\nwaveform kazoo\n";
  // Replaces the copied table. Rows count from 0, so row 1 names a clip with no file and row 3 one
  // that does not parse. Good rows stand before, between and after them, so a loader that gave up
  // at the first bad row would lose CharacterJump and MainBG.
  std::ofstream(assets / "Audio/AudioConfig.json") << R"({"type": "ScriptableAudioConfig", "fields": {"_audioClipData": [
      {"AudioClip": "Audio/ClickButton", "AudioId": "ClickButton"},
      {"AudioClip": "Audio/NoSuchClip", "AudioId": "CharacterDie"},
      {"AudioClip": "Audio/CharacterJump", "AudioId": "CharacterJump"},
      {"AudioClip": "Audio/Broken", "AudioId": "Broken"},
      {"AudioClip": "Audio/MainBG", "AudioId": "MainBG"}]}})";
  engine::Resources::SetRoot(assets);
  // Clips and the table may be cached from the shared assets, and those copies would hide the bad
  // rows.
  engine::Resources::ClearCache();
  // Opened before the manager is built, because the bad rows are reported during that step.
  engine::LogCapture log;
  AudioManager* manager = CreateManager();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(log.Count("[AudioManager] Audio/AudioConfig: row 1 \"CharacterDie\" is left out: no clip \"Audio/NoSuchClip\""), 1);
  EXPECT_EQ(log.Count("row 3 \"Broken\" is left out"), 1);
  EXPECT_EQ(log.Count("Audio/NoSuchClip"), 1);  // one line for the missing clip
  manager->Init({});
  for (const char* id : {"ClickButton", "CharacterJump", "MainBG"}) EXPECT_NE(manager->findAudioClipById(id), nullptr) << id;
  // The id of a row that was left out behaves like one that was never in the table.
  EXPECT_EQ(manager->findAudioClipById("CharacterDie"), nullptr);
  manager->PlaySound("CharacterJump", 0.05f, 0);
  EXPECT_EQ(SoundingSources(), std::vector<std::string>{"SoundLayer0"});
}

}  // namespace
