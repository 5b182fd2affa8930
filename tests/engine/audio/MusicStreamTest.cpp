#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/MusicStream.h"
#include "engine/audio/internal/SoundRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

// Three seconds of a looping piece whose notes' tails run past its end: a wobbling pulse lead,
// a triangle bass and noise drums.
const char* const kLoop = R"(music
tempo 120
loop true
volume 0.8
voice lead
  waveform square
  duty 0.25
  volume 0.3
  envelope 0.005 0.05 0.6 0.2
  vibrato 5.5 0.01
  notes E5 8, G5 8, C6 4, r 8, B5 8, G5 4, A5 8, F5 8, D5 4
voice bass
  waveform triangle
  volume 0.5
  envelope 0.004 0.05 0.8 0.1
  notes C3 2, G2 2, C3 2
voice drums
  waveform noise
  volume 0.2
  envelope 0.001 0.08 0 0.01
  notes C2 4, C5 4, C2 4, C5 4, C2 4, C5 4
)";

MusicParams Parse(const char* text) {
  SoundScript script;
  SoundScriptError error;
  EXPECT_TRUE(ParseSoundScript(text, script, error)) << error.line << ": " << error.reason;
  return script.music;
}

int Peak(const std::vector<int16_t>& stereo, int64_t from, int64_t to) {
  int peak = 0;
  for (int64_t i = 2 * from; i < 2 * to; ++i) peak = std::max(peak, std::abs(static_cast<int>(stereo[static_cast<size_t>(i)])));
  return peak;
}

TEST(MusicStream, BlocksOfAnySizeGiveTheSamplesOfOnePass) {
  for (bool loop : {true, false}) {
    SCOPED_TRACE(loop ? "looping" : "once");
    MusicParams music = Parse(kLoop);
    music.loop = loop;
    const std::vector<int16_t> whole = SoundRenderer::RenderMusic(music);
    for (int64_t block : {1, 735, 4410, 44107}) {
      SCOPED_TRACE("blocks of " + std::to_string(block));
      MusicStream stream(music);
      ASSERT_EQ(static_cast<size_t>(stream.frames()) * 2, whole.size());
      std::vector<int16_t> streamed(whole.size());
      while (stream.rendered() < stream.frames()) stream.RenderUntil(stream.rendered() + block, streamed);
      EXPECT_EQ(streamed, whole);
    }
  }
}

TEST(MusicStream, ALoopsStartHearsTheWrappedTailOnlyOnceTheEndIsRendered) {
  MusicParams music;
  music.tempo = 60.0;
  music.loop = true;
  MusicVoice voice;
  voice.volume = 1.0f;
  voice.envelope = {0.0f, 0.0f, 1.0f, 0.25f};
  voice.notes = {{0.0f, 1.0}, {440.0f, 1.0}};  // a rest, then one second of A4
  music.voices = {voice};
  MusicStream stream(music);
  std::vector<int16_t> stereo(static_cast<size_t>(stream.frames()) * 2);
  stream.RenderUntil(stream.frames() - 1, stereo);
  EXPECT_EQ(Peak(stereo, 0, 5000), 0);  // the first pass starts on the rest
  stream.RenderUntil(stream.frames(), stereo);
  EXPECT_GT(Peak(stereo, 0, 5000), 10000);
}

// Ten seconds of the piece above, as a clip played by a source on the held test output.
class StreamedClipTest : public testing::Test {
 protected:
  void SetUp() override {
    scene_.MakeCurrent();
    Time::Reset();
    std::string text = kLoop;
    for (int copy = 1; copy < 4; ++copy) {
      for (const char* voice : {"voice lead", "voice bass", "voice drums"}) {
        const size_t at = text.find("\n", text.find(voice));
        const size_t notes = text.find("  notes", at);
        const size_t end = text.find("\n", notes);
        text.insert(end + 1, text.substr(notes, end - notes + 1));
      }
    }
    text_ = text;
    clip_ = AudioClip::FromSoundScript("test/Loop", text);
    ASSERT_NE(clip_, nullptr);
    ASSERT_NEAR(clip_->length(), 12.0f, 0.01f);
    source_ = GameObject::Create("Music")->AddComponent<AudioSource>();
    source_->SetClip(clip_);
    source_->SetLoop(true);
  }
  void TearDown() override { AudioDevice::Close(); }
  double RenderedSeconds() const { return static_cast<double>(clip_->renderedFrames()) / 44100.0; }

  Scene scene_;
  std::string text_;
  std::shared_ptr<AudioClip> clip_;
  AudioSource* source_ = nullptr;
};

TEST_F(StreamedClipTest, RendersAnOpeningThenStaysAheadOfThePlaybackAndGainsOnIt) {
  ASSERT_TRUE(AudioDevice::OpenHeld());
  EXPECT_EQ(clip_->renderedFrames(), 0);  // loading renders nothing
  source_->Play();
  EXPECT_NEAR(RenderedSeconds(), 0.25, 1e-3);
  scene_.Step(5);
  // Catching up a tenth of a second a frame.
  EXPECT_NEAR(RenderedSeconds(), 0.75, 1e-3);
  scene_.Step(16);
  EXPECT_NEAR(RenderedSeconds(), 2.35, 1e-3);  // two seconds ahead of the 21 frames played
  scene_.Step(39);
  // Then two frames' worth a frame: a second played, 3.65 rendered.
  EXPECT_NEAR(RenderedSeconds(), 2.35 + 39 * 2.0 / 60.0, 1e-3);
  scene_.Step(600);
  EXPECT_EQ(clip_->renderedFrames(), clip_->frames());
  // The samples played are those of one pass.
  const std::span<const int16_t> played = clip_->samples();
  EXPECT_EQ(std::vector<int16_t>(played.begin(), played.end()), SoundRenderer::RenderMusic(Parse(text_.c_str())));
}

TEST_F(StreamedClipTest, WithoutAnOutputNothingIsRendered) {
  source_->Play();
  scene_.Step(120);
  EXPECT_TRUE(source_->isPlaying());
  EXPECT_EQ(clip_->renderedFrames(), 0);
  EXPECT_EQ(clip_->samples().size(), static_cast<size_t>(clip_->frames()) * 2);  // asked for, it renders whole
}

}  // namespace
}  // namespace engine
