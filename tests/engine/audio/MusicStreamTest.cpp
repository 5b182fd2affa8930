#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/internal/MusicStream.h"
#include "engine/audio/internal/Oscillator.h"
#include "engine/audio/internal/SampleMath.h"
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

// One voice rendered the plain way, a sample at a time with the envelope's formula, as the
// stream must render it whatever the stages and blocks.
std::vector<int16_t> RenderOneVoiceSampleBySample(const MusicParams& music) {
  using sample_math::HeldLevel;
  using sample_math::SecondsToFrames;
  const MusicVoice& voice = music.voices.at(0);
  const Envelope& env = voice.envelope;
  const int64_t releaseFrames = SecondsToFrames(env.release);
  std::vector<float> mix(static_cast<size_t>(SoundRenderer::MusicFrames(music)), 0.0f);
  const double secondsPerBeat = 60.0 / music.tempo;
  double beat = 0.0;
  uint32_t seed = 1;
  for (const Note& note : voice.notes) {
    const int64_t start = SecondsToFrames(beat * secondsPerBeat);
    beat += note.beats;
    const int64_t gateEnd = SecondsToFrames(beat * secondsPerBeat);
    if (note.frequency <= 0.0f) continue;
    Oscillator oscillator(voice.waveform, voice.duty, seed++);
    LowFrequencyOscillator vibrato(voice.vibrato.rate);
    const float gateLevel = HeldLevel(env, static_cast<double>(gateEnd - start) / 44100);
    for (int64_t i = start; i < gateEnd + releaseFrames; ++i) {
      const float level =
          i < gateEnd ? HeldLevel(env, static_cast<double>(i - start) / 44100)
                      : gateLevel * (1.0f - static_cast<float>(i - gateEnd) / static_cast<float>(releaseFrames));
      const double wobble = voice.vibrato.depth > 0.0f ? 1.0 + voice.vibrato.depth * vibrato.Next() : 1.0;
      mix.at(static_cast<size_t>(i)) += oscillator.Next(note.frequency * wobble) * level * voice.volume;
    }
  }
  std::vector<int16_t> stereo;
  for (float m : mix) stereo.insert(stereo.end(), 2, sample_math::ToSample(m * music.volume));
  return stereo;
}

TEST(MusicStream, EveryEnvelopeStageGivesTheSamplesOfItsFormula) {
  struct Case {
    const char* name;
    Envelope envelope;
    Vibrato vibrato;
  };
  // Stages of no length, a stage ending exactly on a sample (0.01 s = 441 frames), notes
  // shorter than their attack, a release that goes on past the next note's start.
  const Case cases[] = {
      {"plain", {0.005f, 0.04f, 0.6f, 0.08f}, {}},
      {"no attack or decay", {0.0f, 0.0f, 1.0f, 0.03f}, {}},
      {"on the sample", {0.01f, 0.01f, 0.5f, 0.01f}, {5.5f, 0.01f}},
      {"longer than the notes", {0.3f, 0.4f, 0.2f, 0.0f}, {}},
      {"no sustain, long release", {0.001f, 0.05f, 0.0f, 0.4f}, {7.0f, 0.02f}},
  };
  for (Waveform waveform : {Waveform::Square, Waveform::Triangle, Waveform::Noise}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + ", waveform " + std::to_string(static_cast<int>(waveform)));
      MusicParams music;
      music.tempo = 150.0;
      music.volume = 0.9f;
      MusicVoice voice;
      voice.waveform = waveform;
      voice.duty = 0.25f;
      voice.volume = 0.6f;
      voice.envelope = c.envelope;
      voice.vibrato = c.vibrato;
      voice.notes = {{659.3f, 0.5}, {0.0f, 0.25}, {784.0f, 0.125}, {523.3f, 1.5}, {98.0f, 0.0625}, {440.0f, 1.0}};
      music.voices = {voice};
      const std::vector<int16_t> expected = RenderOneVoiceSampleBySample(music);
      EXPECT_EQ(SoundRenderer::RenderMusic(music), expected);
      MusicStream stream(music);
      std::vector<int16_t> streamed(expected.size());
      while (stream.rendered() < stream.frames()) stream.RenderUntil(stream.rendered() + 1470, streamed);
      EXPECT_EQ(streamed, expected);
    }
  }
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
