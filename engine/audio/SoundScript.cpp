/*
 * Turns .sound text into a SoundScript in one pass over its lines, stopping at the first failure.
 * Each line is stripped of its comment, trimmed and split into words; the first line with content
 * picks effect or music, and later lines go to EffectLine or MusicLine, which write straight into
 * the caller's script. Both hand envelope, duty and vibrato keys to SharedLine. Rules that depend
 * on several lines wait for FinishEffect or FinishMusic, because keys may come in nearly any
 * order. Failures go through Fail, which pairs a reason with the current line number.
 */
#include "engine/audio/SoundScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

namespace engine {
namespace {

constexpr float kMaxFrequency = 20000.0f;
constexpr float kMaxEffectSeconds = 30.0f;
// FinishMusic's error text spells out 600 by hand, so a change here must be repeated there.
constexpr double kMaxMusicSeconds = 600.0;

// Returns a view into the caller's text, empty when there is nothing but whitespace. Dropping '\r'
// matters: SplitWords divides only at spaces and tabs, so with CRLF line ends the last word would
// otherwise keep a '\r' and match no key or number.
std::string_view Trim(std::string_view s) {
  const char* space = " \t\r\n";
  size_t first = s.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  size_t last = s.find_last_not_of(space);
  return s.substr(first, last - first + 1);
}

// A comment is '#' at the start or after a space, so sharps ("F#4") stay.
std::string_view StripComment(std::string_view line) {
  for (size_t i = 0; i < line.size(); ++i) {
    if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
  }
  return line;
}

std::vector<std::string_view> SplitWords(std::string_view s) {
  std::vector<std::string_view> words;
  size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// Accepts a word only if from_chars consumes all of it, so "440Hz" is refused rather than read as
// 440. "inf" and "nan" do parse as floats, hence the isfinite test; InRange relies on it, since
// both of its comparisons are false for NaN.
std::optional<float> ParseNumber(std::string_view word) {
  float value = 0.0f;
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  if (ec != std::errc() || end != word.data() + word.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::optional<Waveform> ParseWaveform(std::string_view word) {
  if (word == "square") return Waveform::Square;
  if (word == "triangle") return Waveform::Triangle;
  if (word == "sine") return Waveform::Sine;
  if (word == "noise") return Waveform::Noise;
  if (word == "saw") return Waveform::Saw;
  return std::nullopt;
}

// Reads the .sound text line by line; every failure records the line and the reason.
class SoundScriptParser {
 public:
  SoundScriptParser(SoundScript& out, SoundScriptError& error) : out_(out), error_(error) {}

  bool Parse(std::string_view text) {
    // Clears whatever an earlier parse left in the caller's object. On failure it keeps what was
    // read so far, even a value InRange has just refused, so the result is meaningful only when
    // Parse returns true.
    out_ = SoundScript{};
    int lineNumber = 0;
    int lastContentLine = 0;
    size_t pos = 0;
    // The test is <= so that a last line without '\n' is read and empty text still counts as one
    // line. Text ending in '\n' yields one extra empty line, which is skipped but numbered; that
    // is why lastContentLine is tracked apart from lineNumber.
    while (pos <= text.size()) {
      size_t end = text.find('\n', pos);
      if (end == std::string_view::npos) end = text.size();
      std::string_view line = text.substr(pos, end - pos);
      pos = end + 1;
      ++lineNumber;
      line_ = lineNumber;
      line = StripComment(line);
      line = Trim(line);
      if (line.empty()) continue;
      lastContentLine = lineNumber;
      if (!ParseLine(line)) return false;
    }
    // What is missing at the end is reported at the last line that says something.
    line_ = std::max(1, lastContentLine);
    if (!kindSeen_) return Fail("empty sound: expected \"effect\" or \"music\"");
    return out_.kind == SoundScript::Kind::Effect ? FinishEffect() : FinishMusic();
  }

 private:
  // Returns false so that callers can write "return Fail(...)". A second call replaces the first
  // reason.
  bool Fail(std::string reason) {
    error_.line = line_;
    error_.reason = std::move(reason);
    return false;
  }
  // For problems found only at the end of the text, where line_ no longer points at the line to
  // blame.
  bool Fail(int line, std::string reason) {
    line_ = line;
    return Fail(std::move(reason));
  }

  bool ParseLine(std::string_view line) {
    std::vector<std::string_view> words = SplitWords(line);
    // Parse passes only trimmed, non-empty lines, so there is at least one word.
    std::string_view key = words[0];
    std::vector<std::string_view> args(words.begin() + 1, words.end());
    // The kind must stand alone on its line. Once it is set, a second "effect" or "music" line is
    // treated as an ordinary key and fails as unknown.
    if (!kindSeen_) {
      if ((key != "effect" && key != "music") || !args.empty()) {
        return Fail("expected \"effect\" or \"music\" first, found \"" + std::string(line) + "\"");
      }
      kindSeen_ = true;
      out_.kind = key == "effect" ? SoundScript::Kind::Effect : SoundScript::Kind::Music;
      return true;
    }
    if (out_.kind == SoundScript::Kind::Effect) return EffectLine(key, args);
    return MusicLine(key, args, line);
  }

  // Demands exactly `count` arguments and writes them to `out`, which must have room for that
  // many. It checks form only; ranges are left to the caller.
  bool Numbers(std::string_view key, const std::vector<std::string_view>& args, size_t count, float* out) {
    if (args.size() != count) {
      return Fail("\"" + std::string(key) + "\" takes " + std::to_string(count) + (count == 1 ? " number" : " numbers"));
    }
    for (size_t i = 0; i < count; ++i) {
      std::optional<float> v = ParseNumber(args[i]);
      if (!v) return Fail("\"" + std::string(args[i]) + "\" is not a number");
      out[i] = *v;
    }
    return true;
  }

  bool InRange(std::string_view what, float value, float low, float high) {
    if (value < low || value > high) {
      return Fail(std::string(what) + " " + FormatNumber(value) + " is outside " + FormatNumber(low) + "…" +
                  FormatNumber(high));
    }
    return true;
  }

  // to_chars gives the shortest text that reads back as the same float, so a limit of 0.01f
  // appears in messages as 0.01 and not as a long binary expansion.
  static std::string FormatNumber(float v) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v);
    return ec == std::errc() ? std::string(buffer, end) : std::string("?");
  }

  // A frequency in Hz or a note name.
  std::optional<float> Pitch(std::string_view word) {
    // Tried as a number first, then as a note: "440" and "A4" both give 440 Hz. NoteFrequency
    // returns 0 for a word that is no note, so only a positive result counts.
    std::optional<float> hz = ParseNumber(word);
    if (!hz) {
      float note = NoteFrequency(word);
      if (note > 0.0f) hz = note;
    }
    if (!hz) {
      Fail("\"" + std::string(word) + "\" is neither a frequency nor a note");
      return std::nullopt;
    }
    if (!InRange("frequency", *hz, 1.0f, kMaxFrequency)) return std::nullopt;
    return hz;
  }

  bool WaveformLine(const std::vector<std::string_view>& args, Waveform& out) {
    std::optional<Waveform> w = args.size() == 1 ? ParseWaveform(args[0]) : std::nullopt;
    if (!w) {
      return Fail("unknown waveform \"" + (args.empty() ? std::string() : std::string(args[0])) +
                  "\" (square, triangle, sine, noise or saw)");
    }
    out = *w;
    return true;
  }

  // The keys an effect and a voice share: envelope, duty, vibrato. False (without failing) when not one.
  bool SharedLine(std::string_view key, const std::vector<std::string_view>& args, Envelope& env, float& duty,
                  Vibrato& vibrato, bool& handled) {
    // Set before any check, so a bad value in a shared key returns false with handled still true.
    // Callers must test the return value first, and look at handled only when it is true.
    handled = true;
    if (key == "envelope") {
      float v[4];
      if (!Numbers(key, args, 4, v)) return false;
      // The order is attack, decay, sustain, release. Index 2 is a level from 0 to 1, while the
      // others are times in seconds. The envelope is assigned only after all four pass.
      for (int i = 0; i < 4; ++i) {
        if (!InRange(i == 2 ? "sustain" : "envelope time", v[i], 0.0f, i == 2 ? 1.0f : kMaxEffectSeconds)) return false;
      }
      env = {v[0], v[1], v[2], v[3]};
      return true;
    }
    if (key == "attack" || key == "decay" || key == "sustain" || key == "release") {
      float v;
      if (!Numbers(key, args, 1, &v)) return false;
      if (!InRange(key, v, 0.0f, key == "sustain" ? 1.0f : kMaxEffectSeconds)) return false;
      (key == "attack" ? env.attack : key == "decay" ? env.decay : key == "sustain" ? env.sustain : env.release) = v;
      return true;
    }
    if (key == "duty") {
      if (!Numbers(key, args, 1, &duty)) return false;
      return InRange("duty", duty, 0.01f, 0.99f);
    }
    if (key == "vibrato") {
      float v[2];
      if (!Numbers(key, args, 2, v)) return false;
      if (!InRange("vibrato rate", v[0], 0.0f, 100.0f) || !InRange("vibrato depth", v[1], 0.0f, 1.0f)) return false;
      vibrato = {v[0], v[1]};
      return true;
    }
    handled = false;
    return true;
  }

  bool EffectLine(std::string_view key, const std::vector<std::string_view>& args) {
    SoundEffectParams& e = out_.effect;
    bool handled = false;
    if (!SharedLine(key, args, e.envelope, e.duty, e.vibrato, handled)) return false;
    if (handled) {
      // Remembers the latest line that changed the envelope; "duration" below does the same. If
      // the stages do not fit, FinishEffect then blames whichever of the two was written last.
      if (key != "duty" && key != "vibrato") envelopeLine_ = line_;
      return true;
    }
    if (key == "waveform") return WaveformLine(args, e.waveform);
    if (key == "frequency") {
      // "frequency 440", or a slide "frequency 300 -> 900".
      if (args.size() != 1 && !(args.size() == 3 && args[1] == "->")) {
        return Fail("\"frequency\" takes a pitch or \"start -> end\"");
      }
      std::optional<float> start = Pitch(args[0]);
      if (!start) return false;
      // Without an arrow the end equals the start, so the pitch stays constant, and a plain
      // "frequency" line also undoes an earlier slide.
      std::optional<float> end = args.size() == 3 ? Pitch(args[2]) : start;
      if (!end) return false;
      e.frequencyStart = *start;
      e.frequencyEnd = *end;
      return true;
    }
    if (key == "duration") {
      if (!Numbers(key, args, 1, &e.duration)) return false;
      envelopeLine_ = line_;
      return InRange("duration", e.duration, 0.001f, kMaxEffectSeconds);
    }
    if (key == "volume") {
      if (!Numbers(key, args, 1, &e.volume)) return false;
      return InRange("volume", e.volume, 0.0f, 1.0f);
    }
    if (key == "arpeggio") {
      // "arpeggio STEP SEMITONES..."
      if (args.size() < 2) return Fail("\"arpeggio\" takes a step in seconds and at least one semitone offset");
      std::optional<float> step = ParseNumber(args[0]);
      if (!step) return Fail("\"" + std::string(args[0]) + "\" is not a number");
      if (!InRange("arpeggio step", *step, 0.001f, kMaxEffectSeconds)) return false;
      e.arpeggio.step = *step;
      // A repeated "arpeggio" line replaces the earlier offsets instead of adding to them.
      e.arpeggio.semitones.clear();
      for (size_t i = 1; i < args.size(); ++i) {
        std::optional<float> semitone = ParseNumber(args[i]);
        if (!semitone || *semitone != std::floor(*semitone)) {
          return Fail("\"" + std::string(args[i]) + "\" is not a whole number of semitones");
        }
        if (!InRange("semitone offset", *semitone, -48.0f, 48.0f)) return false;
        e.arpeggio.semitones.push_back(static_cast<int>(*semitone));
      }
      return true;
    }
    if (key == "seed") {
      float v;
      if (!Numbers(key, args, 1, &v)) return false;
      // A float holds every whole number up to 16777216 exactly, so within this range the cast to
      // uint32_t loses nothing. For a value out of range, this Fail overwrites the reason InRange
      // has just recorded.
      if (v != std::floor(v) || !InRange("seed", v, 1.0f, 16777216.0f)) return Fail("seed must be a whole number from 1");
      e.seed = static_cast<uint32_t>(v);
      return true;
    }
    return Fail("unknown key \"" + std::string(key) + "\" in an effect");
  }

  bool MusicLine(std::string_view key, const std::vector<std::string_view>& args, std::string_view line) {
    MusicParams& m = out_.music;
    if (key == "tempo") {
      float v;
      if (!Numbers(key, args, 1, &v)) return false;
      m.tempo = v;
      return InRange("tempo", v, 1.0f, 1000.0f);
    }
    if (key == "loop") {
      if (args.size() != 1 || (args[0] != "true" && args[0] != "false")) return Fail("\"loop\" takes true or false");
      m.loop = args[0] == "true";
      return true;
    }
    if (key == "voice") {
      if (args.size() > 1) return Fail("\"voice\" takes at most a name");
      m.voices.push_back(MusicVoice{});
      // The voice is already in the list when its default name is made, so numbering starts at
      // "voice 1". voiceLines_ gets one entry per voice in the same order, and FinishMusic indexes
      // both with the same i.
      m.voices.back().name = args.empty() ? "voice " + std::to_string(m.voices.size()) : std::string(args[0]);
      voiceLines_.push_back(line_);
      return true;
    }
    // Means the whole piece before the first "voice" line and the latest voice after it. It
    // therefore has to be handled before the check below that refuses keys without a voice.
    if (key == "volume") {
      float v;
      if (!Numbers(key, args, 1, &v) || !InRange("volume", v, 0.0f, 1.0f)) return false;
      (m.voices.empty() ? m.volume : m.voices.back().volume) = v;
      return true;
    }
    if (m.voices.empty()) return Fail("\"" + std::string(key) + "\" before any \"voice\"");
    MusicVoice& voice = m.voices.back();
    bool handled = false;
    if (!SharedLine(key, args, voice.envelope, voice.duty, voice.vibrato, handled)) return false;
    if (handled) return true;
    if (key == "waveform") return WaveformLine(args, voice.waveform);
    // Passes the raw text after the key instead of args, because notes are separated by commas:
    // "C4 8,E4 8" has no space at the comma and would split wrongly. The line is trimmed, so the
    // key starts at offset 0.
    if (key == "notes") return NotesLine(Trim(line.substr(key.size())), voice);
    return Fail("unknown key \"" + std::string(key) + "\" in music");
  }

  // "C4 8, E4 8, G4 4., r 8": a pitch (or r for a rest) and a note value (1 whole … 32), '.' dotted.
  bool NotesLine(std::string_view list, MusicVoice& voice) {
    if (list.empty()) return Fail("\"notes\" without notes");
    std::vector<std::string_view> items;
    for (size_t pos = 0;;) {
      size_t comma = list.find(',', pos);
      // After a trailing comma pos equals list.size(), which substr allows; the result is an empty
      // last item, dealt with in the loop below.
      items.push_back(Trim(list.substr(pos, comma == std::string_view::npos ? std::string_view::npos : comma - pos)));
      if (comma == std::string_view::npos) break;
      pos = comma + 1;
    }
    for (size_t i = 0; i < items.size(); ++i) {
      std::string_view item = items[i];
      if (item.empty()) {
        if (i + 1 == items.size() && i > 0) break;  // a trailing comma before the next notes line
        return Fail("an empty note between commas");
      }
      std::vector<std::string_view> parts = SplitWords(item);
      if (parts.size() != 2) return Fail("note \"" + std::string(item) + "\" should be a pitch and a length, as \"C4 8\"");
      Note note;
      if (parts[0] != "r") {
        // Unlike "frequency", a note must be a name; a number in Hz is refused. A rest skips this
        // and keeps the default frequency of 0.
        note.frequency = NoteFrequency(parts[0]);
        if (note.frequency <= 0.0f) return Fail("\"" + std::string(parts[0]) + "\" is not a note (C4, F#3, Bb2 or r)");
      }
      std::string_view length = parts[1];
      bool dotted = !length.empty() && length.back() == '.';
      // Removes one dot only, so "8.." leaves "8." and fails the full-match test below.
      if (dotted) length.remove_suffix(1);
      int value = 0;
      auto [end, ec] = std::from_chars(length.data(), length.data() + length.size(), value);
      if (ec != std::errc() || end != length.data() + length.size() ||
          (value != 1 && value != 2 && value != 4 && value != 8 && value != 16 && value != 32)) {
        return Fail("note length \"" + std::string(parts[1]) + "\" is not 1, 2, 4, 8, 16 or 32 (optionally dotted)");
      }
      // Beats are quarter notes: "4" gives 4/4 = 1, "8" gives 0.5 and "8." gives 0.5 * 1.5 = 0.75.
      // Notes are appended, so several "notes" lines continue the same voice.
      note.beats = 4.0 / value * (dotted ? 1.5 : 1.0);
      voice.notes.push_back(note);
    }
    return true;
  }

  bool FinishEffect() {
    const SoundEffectParams& e = out_.effect;
    const Envelope& env = e.envelope;
    // Checked at the end because the duration may come before or after the envelope. The 1e-6
    // allows for float rounding when the stages fill the duration exactly, as with 0.1 + 0.2
    // against 0.3.
    if (env.attack + env.decay + env.release > e.duration + 1e-6f) {
      return Fail(envelopeLine_ > 0 ? envelopeLine_ : line_,
                  "attack + decay + release (" + FormatNumber(env.attack + env.decay + env.release) +
                      " s) is longer than the duration (" + FormatNumber(e.duration) + " s)");
    }
    return true;
  }

  bool FinishMusic() {
    const MusicParams& m = out_.music;
    if (m.voices.empty()) return Fail("music without any \"voice\"");
    for (size_t i = 0; i < m.voices.size(); ++i) {
      if (m.voices[i].notes.empty()) return Fail(voiceLines_[i], "voice \"" + m.voices[i].name + "\" has no notes");
      // Waits for the end because "tempo" may follow the notes. At 120 beats a minute the limit is
      // 1200 beats; at 60 it is 600. Voices play together, so each is measured alone and not
      // summed.
      if (VoiceSeconds(m.voices[i], m.tempo) > kMaxMusicSeconds) {
        return Fail(voiceLines_[i], "voice \"" + m.voices[i].name + "\" lasts longer than 600 s");
      }
    }
    return true;
  }

  SoundScript& out_;
  SoundScriptError& error_;
  int line_ = 0;
  bool kindSeen_ = false;
  int envelopeLine_ = 0;
  std::vector<int> voiceLines_;
};

}  // namespace

bool ParseSoundScript(std::string_view text, SoundScript& out, SoundScriptError& error) {
  SoundScriptParser parser(out, error);
  return parser.Parse(text);
}

float NoteFrequency(std::string_view name) {
  if (name.size() < 2) return 0.0f;
  // Semitones above C, as octave numbers change at C and not at A.
  static constexpr int kSemitoneOfLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  char letter = name[0];
  if (letter >= 'a' && letter <= 'g') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'G') return 0.0f;
  int semitone = kSemitoneOfLetter[letter - 'A'];
  size_t pos = 1;
  if (name[pos] == '#') {
    ++semitone;
    // The letter is already consumed, so a 'b' here is a flat: "bb2" reads as B flat 2.
    ++pos;
  } else if (name[pos] == 'b') {
    --semitone;
    ++pos;
  }
  int octave = 0;
  auto [end, ec] = std::from_chars(name.data() + pos, name.data() + name.size(), octave);
  // from_chars accepts a minus sign, so negative octaves need their own test. A name without an
  // octave, such as "C#", has no digits left and is refused.
  if (pos == name.size() || ec != std::errc() || end != name.data() + name.size() || octave < 0 || octave > 8) {
    return 0.0f;
  }
  // MIDI numbering, where A4 is (4 + 1) * 12 + 9 = 69 and so gives 440 Hz; C4 is 60, about 261.6
  // Hz. Accidentals may cross the octave: "Cb4" is 60 - 1 = 59, the same as B3.
  int midi = (octave + 1) * 12 + semitone;
  return static_cast<float>(440.0 * std::pow(2.0, (midi - 69) / 12.0));
}

// `tempo` must not be zero; parsed music keeps it between 1 and 1000. Rests count like notes, but
// the release tail of the last note does not. Eight beats at 120 last 8 * 60 / 120 = 4 s.
double VoiceSeconds(const MusicVoice& voice, double tempo) {
  double beats = 0.0;
  for (const Note& n : voice.notes) beats += n.beats;
  return beats * 60.0 / tempo;
}

}  // namespace engine
