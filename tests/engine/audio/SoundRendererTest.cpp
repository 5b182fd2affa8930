/*
 * Renders effects and music to 16-bit PCM and checks the sound by measuring the samples instead of
 * comparing them with stored audio. Tone supplies a plain parameter set that a test then alters,
 * and RenderEffect or RenderMusic turns the parameters into interleaved stereo at 44100 frames per
 * second. ZeroCrossings then gives the pitch and Peak the level over a window. Both helpers take
 * frame positions, not sample indices, so a window of one second is 0 to 44100.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "engine/audio/internal/SoundRenderer.h"

namespace engine {
namespace {

// Sign changes of the left channel in frames [from, to).
int ZeroCrossings(const std::vector<int16_t>& stereo, size_t from, size_t to) {
  // A zero sample counts as positive. The pair that straddles two adjoining windows belongs to
  // neither, since counting starts at from + 1.
  int crossings = 0;
  for (size_t i = from + 1; i < to; ++i) {
    if ((stereo[2 * (i - 1)] < 0) != (stereo[2 * i] < 0)) ++crossings;
  }
  return crossings;
}

int Peak(const std::vector<int16_t>& stereo, size_t from, size_t to) {
  int peak = 0;
  // Both channels are scanned, and widening to int before abs keeps -32768 representable as 32768.
  for (size_t i = 2 * from; i < 2 * to; ++i) peak = std::max(peak, std::abs(static_cast<int>(stereo[i])));
  return peak;
}

SoundEffectParams Tone(Waveform waveform, float hz, float seconds) {
  SoundEffectParams e;
  e.waveform = waveform;
  e.frequencyStart = e.frequencyEnd = hz;
  e.duration = seconds;
  // No attack, decay or release and a sustain of 1, so the level stays flat and only the waveform
  // shapes the samples.
  e.envelope = {0.0f, 0.0f, 1.0f, 0.0f};
  e.volume = 1.0f;
  return e;
}

TEST(SoundRenderer, EffectLastsItsDurationAtThePitchAsked) {
  for (Waveform w : {Waveform::Square, Waveform::Triangle, Waveform::Sine, Waveform::Saw}) {
    const std::vector<int16_t> pcm = SoundRenderer::RenderEffect(Tone(w, 441.0f, 1.0f));
    ASSERT_EQ(pcm.size(), 2u * 44100u);
    // 441 periods in a second, two sign changes each.
    EXPECT_NEAR(ZeroCrossings(pcm, 0, 44100), 882, 2) << static_cast<int>(w);
    EXPECT_GT(Peak(pcm, 0, 44100), 30000) << static_cast<int>(w);
    for (size_t i = 0; i < pcm.size(); i += 2) ASSERT_EQ(pcm[i], pcm[i + 1]);
  }
}

TEST(SoundRenderer, SlideRisesAndEnvelopeShapesTheLevel) {
  SoundEffectParams e = Tone(Waveform::Sine, 200.0f, 1.0f);
  e.frequencyEnd = 1000.0f;
  e.envelope = {0.1f, 0.1f, 0.5f, 0.2f};
  e.volume = 0.8f;
  const std::vector<int16_t> pcm = SoundRenderer::RenderEffect(e);
  // Mean 400 Hz over the first half, 800 Hz over the second.
  EXPECT_NEAR(ZeroCrossings(pcm, 0, 22050), 400, 6);
  // The slide passes 600 Hz at mid-point, so the second half averages (600 + 1000) / 2 = 800 Hz,
  // which is 400 periods in half a second and two crossings in each.
  EXPECT_NEAR(ZeroCrossings(pcm, 22050, 44100), 800, 6);
  // The attack of 0.1 s ends at frame 4410, and the window reaches 80 frames to either side of it.
  EXPECT_NEAR(Peak(pcm, 4330, 4490), 0.8 * 32767, 800);         // the top of the attack
  EXPECT_NEAR(Peak(pcm, 20000, 30000), 0.5 * 0.8 * 32767, 200);   // sustained
  EXPECT_LT(Peak(pcm, 44000, 44100), 400);                          // released to silence
}

TEST(SoundRenderer, SameParametersSameSamplesAndTheSeedPicksTheNoise) {
  SoundEffectParams noise = Tone(Waveform::Noise, 3000.0f, 0.2f);
  noise.seed = 5;
  const std::vector<int16_t> a = SoundRenderer::RenderEffect(noise);
  EXPECT_EQ(a, SoundRenderer::RenderEffect(noise));
  EXPECT_GT(Peak(a, 0, a.size() / 2), 10000);
  noise.seed = 6;
  EXPECT_NE(a, SoundRenderer::RenderEffect(noise));
}

TEST(SoundRenderer, LoopingMusicWrapsItsLastTailOntoItsStart) {
  MusicParams music;
  music.tempo = 60.0;
  MusicVoice voice;
  voice.waveform = Waveform::Square;
  voice.volume = 1.0f;
  voice.envelope = {0.0f, 0.0f, 1.0f, 0.25f};
  voice.notes = {{0.0f, 1.0}, {440.0f, 1.0}};  // a rest, then one second of A4
  music.voices = {voice};

  music.loop = false;
  const std::vector<int16_t> once = SoundRenderer::RenderMusic(music);
  // At tempo 60 a beat lasts one second: two beats give 88200 frames and the 0.25 s release adds
  // 11025.
  ASSERT_EQ(once.size() / 2, 2u * 44100u + 11025u);
  EXPECT_EQ(Peak(once, 0, 44100), 0);
  EXPECT_GT(Peak(once, 88200, 88200 + 5000), 10000);  // the release after the last note

  music.loop = true;
  const std::vector<int16_t> looped = SoundRenderer::RenderMusic(music);
  ASSERT_EQ(looped.size() / 2, 2u * 44100u);
  EXPECT_GT(Peak(looped, 0, 5000), 10000);  // the same release, heard over the start
  // The wrapped tail ends by frame 11025, so from 15000 on the opening rest is silent again.
  EXPECT_EQ(Peak(looped, 15000, 44100), 0);
}

}  // namespace
}  // namespace engine
