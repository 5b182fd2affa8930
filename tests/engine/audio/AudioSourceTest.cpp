/*
 * Drives an AudioSource through scene steps and checks two views of it: the source's own play
 * state and time, which advance with the steps, and the mixer channels that really sound. The
 * fixture opens the held output, so playing needs no real audio hardware, and closes it after each
 * test. Further tests open the device themselves under a driver name that does not exist, and the
 * last one reads and writes a source's fields as JSON.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// The envelope has no attack, decay or release and holds full level, so the clip's length is the
// given duration alone. std::to_string writes six decimals, 0.5 becoming "0.500000".
std::shared_ptr<AudioClip> SineClip(float seconds) {
  return AudioClip::FromSoundScript("test/Sine", "effect\nwaveform sine\nfrequency 440\nenvelope 0 0 1 0\nduration " +
                                                     std::to_string(seconds) + "\n");
}

class AudioSourceTest : public testing::Test {
 protected:
  // The scene is made current before the object is created, because the tests move the source on
  // by stepping scene_.
  void SetUp() override {
    scene_.MakeCurrent();
    Time::Reset();
    ASSERT_TRUE(AudioDevice::OpenHeld());
    object_ = GameObject::Create("Speaker");
    source_ = object_->AddComponent<AudioSource>();
  }
  void TearDown() override { AudioDevice::Close(); }

  Scene scene_;
  // Plain pointers that the fixture never deletes; one test ends the object through Destroy.
  GameObject* object_ = nullptr;
  AudioSource* source_ = nullptr;
};

TEST_F(AudioSourceTest, PlaysForTheClipLengthOnTheSimulationClock) {
  source_->SetClip(SineClip(0.5f));
  source_->Play();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_TRUE(AudioDevice::IsSounding(source_->channel()));
  // A step is a sixtieth of a second, so 15 of them make 0.25 s.
  scene_.Step(15);
  EXPECT_NEAR(source_->time(), 0.25f, 1e-4f);
  scene_.Step(14);
  EXPECT_TRUE(source_->isPlaying());  // 29 frames < 0.5 s
  scene_.Step(1);
  EXPECT_FALSE(source_->isPlaying());  // 30 frames = 0.5 s: over
  EXPECT_FLOAT_EQ(source_->time(), 0.5f);
}

TEST_F(AudioSourceTest, TimeScaleDoesNotSlowSound) {
  source_->SetClip(SineClip(0.5f));
  Time::SetTimeScale(0.0f);
  source_->Play();
  // Thirty steps are the clip's full 0.5 s even at time scale 0: the source counts unscaled time.
  scene_.Step(30);
  EXPECT_FALSE(source_->isPlaying());
  Time::SetTimeScale(1.0f);
}

TEST_F(AudioSourceTest, LoopingKeepsPlayingAndTimeWraps) {
  source_->SetClip(SineClip(0.5f));
  source_->SetLoop(true);
  source_->Play();
  scene_.Step(75);  // 1.25 s
  EXPECT_TRUE(source_->isPlaying());
  // 1.25 s is two full passes of 0.5 s and 0.25 s into the third.
  EXPECT_NEAR(source_->time(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, PauseHoldsTimeAndStopRewinds) {
  source_->SetClip(SineClip(1.0f));
  source_->Play();
  scene_.Step(12);
  source_->Pause();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(source_->isPaused());
  EXPECT_EQ(Mix_Paused(source_->channel().channel), 1);
  scene_.Step(120);  // longer than the clip: a paused clip does not run out
  // Only the 12 steps before the pause count: 12 / 60 = 0.2 s.
  EXPECT_NEAR(source_->time(), 0.2f, 1e-4f);
  source_->UnPause();
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(Mix_Paused(source_->channel().channel), 0);
  scene_.Step(47);
  EXPECT_TRUE(source_->isPlaying());  // 0.2 + 47/60 < 1
  // The 48th step after the pause completes 60 played steps, the clip's whole second.
  scene_.Step(1);
  EXPECT_FALSE(source_->isPlaying());

  source_->Play();
  // The handle is copied before Stop so that the old channel can still be asked about afterwards.
  const AudioChannel channel = source_->channel();
  source_->Stop();
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_FLOAT_EQ(source_->time(), 0.0f);
  EXPECT_FALSE(AudioDevice::IsSounding(channel));
  EXPECT_EQ(AudioDevice::BusyChannelCount(), 0);
}

TEST_F(AudioSourceTest, OneShotsOverlapOnTheirOwnChannels) {
  std::shared_ptr<AudioClip> longClip = SineClip(5.0f);
  source_->PlayOneShot(longClip);
  source_->PlayOneShot(longClip, 0.5f);
  EXPECT_EQ(source_->playingOneShotCount(), 2);
  EXPECT_EQ(AudioDevice::BusyChannelCount(), 2);
  EXPECT_TRUE(source_->isPlaying());  // a one-shot sounding is the source playing
  EXPECT_FALSE(source_->channel());     // though it has no clip of its own

  source_->SetClip(SineClip(1.0f));
  source_->Play();
  EXPECT_EQ(AudioDevice::BusyChannelCount(), 3);
  // 300 steps are 5 s, enough to end both one-shots as well as the shorter clip.
  scene_.Step(300);
  EXPECT_EQ(source_->playingOneShotCount(), 0);
  source_->PlayOneShot(longClip);
  source_->Stop();  // stops the one-shots too
  EXPECT_EQ(source_->playingOneShotCount(), 0);
  EXPECT_EQ(AudioDevice::BusyChannelCount(), 0);
}

TEST_F(AudioSourceTest, VolumeAndMuteApplyWhilePlaying) {
  source_->SetClip(SineClip(5.0f));
  source_->Play();
  const int channel = source_->channel().channel;
  // A volume of -1 makes Mix_Volume report the channel's level without changing it.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME);
  source_->SetVolume(0.5f);
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  source_->SetMute(true);
  EXPECT_EQ(Mix_Volume(channel, -1), 0);
  EXPECT_TRUE(source_->isPlaying());  // muted, not stopped
  source_->SetMute(false);
  // Muting leaves the source's volume as it was, so unmuting brings back one half and not the full
  // level.
  EXPECT_EQ(Mix_Volume(channel, -1), MIX_MAX_VOLUME / 2);
  // Volumes above 1 are clamped.
  source_->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(source_->volume(), 1.0f);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingStopsAndEnablingPlaysOnAwake) {
  source_->SetClip(SineClip(5.0f));
  source_->Play();
  object_->SetActive(false);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_EQ(AudioDevice::BusyChannelCount(), 0);
  source_->Play();  // a disabled source plays nothing
  EXPECT_FALSE(source_->isPlaying());

  object_->SetActive(true);  // playOnAwake is on by default
  EXPECT_TRUE(source_->isPlaying());
  source_->SetEnabled(false);
  EXPECT_EQ(AudioDevice::BusyChannelCount(), 0);
  // Turned off before enabling, since enabling is the moment that starts playback.
  source_->SetPlayOnAwake(false);
  source_->SetEnabled(true);
  EXPECT_FALSE(source_->isPlaying());

  // The source's own clip is not playing here, so the one busy channel belongs to the one-shot.
  source_->PlayOneShot(source_->clip());
  EXPECT_EQ(AudioDevice::BusyChannelCount(), 1);
  Destroy(object_);
  // The object is destroyed by the end of this step, and its one-shot must fall silent with it.
  scene_.Step();
  EXPECT_EQ(AudioDevice::BusyChannelCount(), 0);
}

TEST_F(AudioSourceTest, WithoutADeviceEverythingKeepsTimeSilently) {
  // Closes the output the fixture opened. TearDown closes it once more, so Close must accept a
  // device that is already closed.
  AudioDevice::Close();
  LogCapture log;
  source_->SetClip(SineClip(0.5f));
  source_->Play();
  source_->PlayOneShot(source_->clip());
  EXPECT_FALSE(source_->channel());
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(source_->playingOneShotCount(), 1);
  // No channel exists to report an end, so the 0.5 s has to be counted from the steps.
  scene_.Step(30);
  EXPECT_FALSE(source_->isPlaying());
  EXPECT_TRUE(log.Lines().empty());
}

TEST(AudioDevice, FailingToOpenLogsOnceAndPlaysNothing) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // The value is copied because setenv may invalidate the text getenv returned. After that,
  // `previous` only tells whether the variable was set, so an unset one is removed again and not
  // left empty.
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  EXPECT_FALSE(AudioDevice::Open());
  // A second attempt fails too but must add no second log line.
  EXPECT_FALSE(AudioDevice::Open());
  EXPECT_EQ(log.Count("[Audio]"), 1);
  EXPECT_TRUE(log.Contains("the game runs silent"));
  std::shared_ptr<AudioClip> clip = SineClip(0.1f);
  // Playing without a device is allowed and returns a channel handle that tests false.
  EXPECT_FALSE(AudioDevice::Play(*clip, false, 1.0f));
  AudioDevice::Close();
  previous ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
}

TEST(AudioDevice, TheHeldOutputOpensWhateverDriverTheEnvironmentNames) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  ASSERT_TRUE(AudioDevice::OpenHeld());
  // SDL's dummy driver discards its output, and it is chosen here despite the name in the
  // environment.
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
  std::shared_ptr<AudioClip> clip = SineClip(0.1f);
  const AudioChannel channel = AudioDevice::Play(*clip, false, 1.0f);
  EXPECT_TRUE(AudioDevice::IsSounding(channel));
  AudioDevice::Close();
  // Checked before the Open below, because that one fails and logs.
  EXPECT_TRUE(log.Lines().empty());
  // The game's own opening still follows the environment.
  EXPECT_FALSE(AudioDevice::Open());
  AudioDevice::Close();
  previous ? setenv("SDL_AUDIODRIVER", saved.c_str(), 1) : unsetenv("SDL_AUDIODRIVER");
}

// A minimal document context for reading fields outside a template.
class FieldReadContext : public ReadContext {
 public:
  // Each call replaces the reason before it, and Failed() goes by whether the text is empty, so a
  // reason must not be empty.
  void Fail(std::string_view reason) override { failure = std::string(reason); }
  bool Failed() const override { return !failure.empty(); }
  // References to objects are dropped and the callback is never run, so this context suits only
  // fields that hold none.
  void DeferObjectReference(const nlohmann::json&, std::function<bool(GameObject*)>) override {}
  const std::string& DocumentPath() const override { return path; }
  // Places within the document are not tracked; a failure keeps its reason alone.
  void PushPlace(std::string_view) override {}
  void PopPlace() override {}
  std::string failure;
  std::string path = "test";
};

TEST(AudioSourceFields, ReadFromADocumentWithTheClipByPath) {
  // Looks the type up by the name that documents use for it.
  ASSERT_NE(ComponentRegistry::Instance().Find("AudioSource"), nullptr);
  Scene scene;
  scene.MakeCurrent();
  AudioSource* source = GameObject::Create("Music")->AddComponent<AudioSource>();
  FieldReadContext context;
  // The volume 0.25 is exact in binary, so it passes through a float and back unchanged and the
  // written fields can be compared for equality. A value such as 0.1 would come back slightly
  // different.
  const nlohmann::json fields = {
      {"clip", "Audio/Engine/Chime"}, {"volume", 0.25}, {"loop", true}, {"mute", true}, {"playOnAwake", false}};
  ASSERT_TRUE(ReadFields(fields, *source, context)) << context.failure;
  ASSERT_NE(source->clip(), nullptr);
  EXPECT_EQ(source->clip()->ResourcePath(), "Audio/Engine/Chime");
  EXPECT_FLOAT_EQ(source->volume(), 0.25f);
  EXPECT_TRUE(source->loop());
  EXPECT_TRUE(source->mute());
  EXPECT_FALSE(source->playOnAwake());
  EXPECT_EQ(WriteFields(*source), fields);

  LogCapture log;
  // The same context serves again: its failure text was still empty after the first read, so what
  // is found in it now comes from this one.
  EXPECT_FALSE(ReadFields(nlohmann::json{{"clip", "Audio/Missing"}}, *source, context));
  EXPECT_NE(context.failure.find("did not load"), std::string::npos);
}

}  // namespace
}  // namespace engine
