/*
 * Feeds script text to ParseSoundScript and checks the resulting parameters, or the line and
 * reason given when the text is refused. Valid scripts go through ParseOk, which reports a parse
 * error as a test failure with its line. Refused scripts sit in a table that drives one
 * parameterized test. The last tests cover the arithmetic between a script and its sound:
 * NoteFrequency turns names into hertz, VoiceSeconds turns beats into seconds, and MusicFrames
 * turns a whole piece into a frame count.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/audio/internal/SoundRenderer.h"
#include "engine/audio/SoundScript.h"

namespace engine {
namespace {

SoundScript ParseOk(const std::string& text) {
  SoundScript script;
  SoundScriptError error;
  // EXPECT_TRUE does not stop the test, so after a failed parse the caller still receives whatever
  // the script holds and its own checks run too.
  EXPECT_TRUE(ParseSoundScript(text, script, error)) << "line " << error.line << ": " << error.reason;
  return script;
}

TEST(SoundScript, ReadsEveryEffectKey) {
  const SoundScript s = ParseOk(
      "# jump\n"
      "effect\n"
      "waveform triangle   # trailing comment\n"
      "duty 0.25\n"
      "frequency 300 -> A4\n"
      "duration 0.5\n"
      "envelope 0.01 0.02 0.6 0.1\n"
      "sustain 0.7\n"
      "volume 0.4\n"
      "vibrato 6 0.05\n"
      "arpeggio 0.05 0 4 -5\n"
      "seed 9\n");
  ASSERT_EQ(s.kind, SoundScript::Kind::Effect);
  const SoundEffectParams& e = s.effect;
  EXPECT_EQ(e.waveform, Waveform::Triangle);
  EXPECT_FLOAT_EQ(e.duty, 0.25f);
  EXPECT_FLOAT_EQ(e.frequencyStart, 300.0f);
  EXPECT_FLOAT_EQ(e.frequencyEnd, 440.0f);
  EXPECT_FLOAT_EQ(e.duration, 0.5f);
  EXPECT_FLOAT_EQ(e.envelope.attack, 0.01f);
  EXPECT_FLOAT_EQ(e.envelope.decay, 0.02f);
  // The envelope line set sustain to 0.6, and the later sustain key replaces that one field while
  // attack, decay and release keep their values.
  EXPECT_FLOAT_EQ(e.envelope.sustain, 0.7f);
  EXPECT_FLOAT_EQ(e.envelope.release, 0.1f);
  EXPECT_FLOAT_EQ(e.volume, 0.4f);
  EXPECT_FLOAT_EQ(e.vibrato.rate, 6.0f);
  EXPECT_FLOAT_EQ(e.vibrato.depth, 0.05f);
  EXPECT_FLOAT_EQ(e.arpeggio.step, 0.05f);
  EXPECT_EQ(e.arpeggio.semitones, (std::vector<int>{0, 4, -5}));
  EXPECT_EQ(e.seed, 9u);
}

TEST(SoundScript, ReadsVoicesAndNotes) {
  const SoundScript s = ParseOk(
      "music\n"
      "tempo 90\n"
      "loop true\n"
      "volume 0.8\n"
      "voice lead\n"
      "  waveform saw\n"
      "  volume 0.3\n"
      "  notes C4 8, F#4 4., r 2,  # a sharp is not a comment\n"
      "  notes Bb3 16\n"
      "voice\n"
      "  notes A4 1\n");
  ASSERT_EQ(s.kind, SoundScript::Kind::Music);
  const MusicParams& m = s.music;
  EXPECT_DOUBLE_EQ(m.tempo, 90.0);
  EXPECT_TRUE(m.loop);
  EXPECT_FLOAT_EQ(m.volume, 0.8f);
  ASSERT_EQ(m.voices.size(), 2u);
  EXPECT_EQ(m.voices[0].name, "lead");
  EXPECT_EQ(m.voices[0].waveform, Waveform::Saw);
  EXPECT_FLOAT_EQ(m.voices[0].volume, 0.3f);
  // Two notes lines in one voice add up: three entries from the first, whose trailing comma adds
  // nothing, and one from the second.
  ASSERT_EQ(m.voices[0].notes.size(), 4u);
  // Pitches are equal-tempered around A4 = 440 Hz. C4 lies 9 semitones below it, so 440 ×
  // 2^(-9/12) = 261.626.
  EXPECT_NEAR(m.voices[0].notes[0].frequency, 261.626f, 0.01f);
  // A length is a fraction of a whole note and a beat is a quarter, so beats = 4 / length: an
  // eighth gives 4 / 8 = 0.5.
  EXPECT_DOUBLE_EQ(m.voices[0].notes[0].beats, 0.5);
  EXPECT_NEAR(m.voices[0].notes[1].frequency, 369.994f, 0.01f);
  // The dot in "4." adds half the length again: 1 beat × 1.5.
  EXPECT_DOUBLE_EQ(m.voices[0].notes[1].beats, 1.5);
  // A rest is stored as a note of frequency 0 that still takes up its beats.
  EXPECT_EQ(m.voices[0].notes[2].frequency, 0.0f);
  EXPECT_DOUBLE_EQ(m.voices[0].notes[2].beats, 2.0);
  EXPECT_NEAR(m.voices[0].notes[3].frequency, 233.082f, 0.01f);
  EXPECT_DOUBLE_EQ(m.voices[0].notes[3].beats, 0.25);
  // A voice without a name is called after its position, counted from 1.
  EXPECT_EQ(m.voices[1].name, "voice 2");
  EXPECT_DOUBLE_EQ(m.voices[1].notes[0].beats, 4.0);
}

// One refused script, with the line number, counted from 1, and the reason its error must carry.
struct BrokenCase {
  const char* text;
  int line;
  const char* reason;  // a fragment of the reason
};

// googletest finds this by argument-dependent lookup when it prints a parameter, so it has to stay
// in the same namespace as BrokenCase.
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << "\"" << c.text << "\""; }

class SoundScriptBroken : public testing::TestWithParam<BrokenCase> {};

TEST_P(SoundScriptBroken, ReportsLineAndReason) {
  SoundScript script;
  SoundScriptError error;
  EXPECT_FALSE(ParseSoundScript(GetParam().text, script, error));
  EXPECT_EQ(error.line, GetParam().line) << error.reason;
  // Matching a fragment leaves the rest of the message free to change without breaking the table.
  EXPECT_NE(error.reason.find(GetParam().reason), std::string::npos) << error.reason;
}

INSTANTIATE_TEST_SUITE_P(
    Table, SoundScriptBroken,
    testing::Values(BrokenCase{"", 1, "empty sound"}, BrokenCase{"# only a comment\n\n", 1, "empty sound"},
                    BrokenCase{"waveform square\n", 1, "\"effect\" or \"music\" first"},
                    BrokenCase{"effect\nwaveform sqare\n", 2, "unknown waveform \"sqare\""},
                    BrokenCase{"effect\nduration 0.2\nvolume loud\n", 3, "\"loud\" is not a number"},
                    BrokenCase{"effect\nvolume 1.5\n", 2, "volume 1.5 is outside"},
                    BrokenCase{"effect\nfrequency 300 900\n", 2, "\"start -> end\""},
                    BrokenCase{"effect\nfrequency H4\n", 2, "neither a frequency nor a note"},
                    BrokenCase{"effect\nenvelope 0.1 0.1 0.5\n", 2, "takes 4 numbers"},
                    BrokenCase{"effect\nduration 0.1\nenvelope 0.05 0.05 0.5 0.05\n", 3, "longer than the duration"},
                    BrokenCase{"effect\nloudness 3\n", 2, "unknown key \"loudness\""},
                    BrokenCase{"effect\narpeggio 0.05 0 4.5\n", 2, "whole number of semitones"},
                    BrokenCase{"music\ntempo 120\n", 2, "without any \"voice\""},
                    BrokenCase{"music\nnotes C4 4\n", 2, "before any \"voice\""},
                    BrokenCase{"music\nvoice a\n  notes C4 4\nvoice b\n  waveform sine\n", 4, "\"b\" has no notes"},
                    BrokenCase{"music\nvoice\n  notes C4 4, E4 3\n", 3, "note length \"3\""},
                    BrokenCase{"music\nvoice\n  notes C4 4, , E4 4\n", 3, "empty note"},
                    BrokenCase{"music\nvoice\n  notes C4\n", 3, "a pitch and a length"},
                    BrokenCase{"music\nvoice\n  notes X4 4\n", 3, "not a note"},
                    BrokenCase{"music\nloop maybe\n", 2, "true or false"},
                    BrokenCase{"music\ntempo 0\n", 2, "tempo 0 is outside"}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return "Case" + std::to_string(info.index); });

TEST(NoteFrequency, NamesToHertz) {
  EXPECT_FLOAT_EQ(NoteFrequency("A4"), 440.0f);
  EXPECT_FLOAT_EQ(NoteFrequency("A5"), 880.0f);
  EXPECT_NEAR(NoteFrequency("C4"), 261.6256f, 1e-3f);
  EXPECT_FLOAT_EQ(NoteFrequency("C#4"), NoteFrequency("Db4"));
  // The octave number changes between B and C, so B3 is the direct neighbour of C4, one semitone
  // lower.
  EXPECT_NEAR(NoteFrequency("B3") / NoteFrequency("C4"), std::pow(2.0f, -1.0f / 12.0f), 1e-6f);
  // 0 stands for "not a note". It is also the frequency of a rest, yet "r" is refused here like
  // the others, so the script parser has to recognise rests apart from this result.
  for (const char* bad : {"", "A", "H4", "A9", "A-1", "A4x", "#4", "r"}) EXPECT_EQ(NoteFrequency(bad), 0.0f) << bad;
}

TEST(NoteSequence, LengthFollowsTempoAndNoteValues) {
  // At 120 per minute a quarter lasts 0.5 s: 0.5 + 0.25 + 0.375 + 1.0 = 2.125 s.
  SoundScript s = ParseOk("music\ntempo 120\nloop true\nvoice\n release 0.1\n notes C4 4, r 8, E4 8., G4 2\n");
  // The dotted eighth is 0.5 × 1.5 = 0.75 beats, or 0.375 s at half a second a beat. The rest
  // counts like a sounding note.
  EXPECT_DOUBLE_EQ(VoiceSeconds(s.music.voices[0], s.music.tempo), 2.125);
  // The exact product is 93712.5, so this also pins that a half rounds up.
  EXPECT_EQ(SoundRenderer::MusicFrames(s.music), 93713);  // 2.125 × 44100, rounded
  // Without the loop the last release tail is added after the notes.
  s.music.loop = false;
  // The release of 0.1 s is 4410 frames.
  EXPECT_EQ(SoundRenderer::MusicFrames(s.music), 93713 + 4410);
  // The longest voice decides.
  SoundScript two = ParseOk("music\ntempo 60\nloop true\nvoice\n notes C4 1\nvoice\n notes C4 4, C4 4\n");
  // The first voice holds one whole note, 4 beats or 4 s at tempo 60, while the second has two
  // quarters and ends after 2 s.
  EXPECT_EQ(SoundRenderer::MusicFrames(two.music), 4 * 44100);
}

}  // namespace
}  // namespace engine
