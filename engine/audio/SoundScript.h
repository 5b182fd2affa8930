#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class Waveform : uint8_t { Square, Triangle, Sine, Noise, Saw };

// Amplitude over a note: rise to full in `attack` s, fall to `sustain` (0…1) in `decay` s,
// hold, then fall to silence in `release` s.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.02f;
};

// Pitch wobble: `depth` is a fraction of the frequency, `rate` in Hz.
struct Vibrato {
  float rate = 0.0f;
  float depth = 0.0f;
};

// Steps through semitone offsets every `step` seconds (chip-style chords).
struct Arpeggio {
  float step = 0.0f;
  std::vector<int> semitones;
};

// A synthesised sound effect; its length is exactly `duration`, the release ending with it.
struct SoundEffectParams {
  Waveform waveform = Waveform::Square;
  float duty = 0.5f;  // square waves only: the high part of a period
  float frequencyStart = 440.0f;
  float frequencyEnd = 440.0f;  // a linear slide from start to end over the duration
  float duration = 0.2f;
  Envelope envelope;
  float volume = 0.5f;
  Vibrato vibrato;
  Arpeggio arpeggio;
  uint32_t seed = 1;  // noise only
};

// One note of a voice; frequency 0 is a rest. `beats` counts quarter notes.
struct Note {
  float frequency = 0.0f;
  double beats = 1.0;
};

struct MusicVoice {
  std::string name;
  Waveform waveform = Waveform::Square;
  float duty = 0.5f;
  float volume = 0.5f;
  Envelope envelope;
  Vibrato vibrato;
  std::vector<Note> notes;
};

// Voices played together at `tempo` quarter notes per minute. A looping piece is rendered so
// that its end joins its start (note tails wrap around) and lasts exactly its notes.
struct MusicParams {
  double tempo = 120.0;
  bool loop = false;
  float volume = 1.0f;
  std::vector<MusicVoice> voices;
};

// The parsed text of a .sound file: either a sound effect or a piece of music.
struct SoundScript {
  enum class Kind : uint8_t { Effect, Music };
  Kind kind = Kind::Effect;
  SoundEffectParams effect;
  MusicParams music;
};

// Where and why a .sound text did not parse.
struct SoundScriptError {
  int line = 0;
  std::string reason;
};

// Parses the .sound text format (see assets/Audio/Engine/README.md). False with the line and reason when malformed.
bool ParseSoundScript(std::string_view text, SoundScript& out, SoundScriptError& error);
// A note name such as "C4", "F#3" or "Bb2" as a frequency in Hz (A4 = 440); 0 when not a note.
float NoteFrequency(std::string_view name);
// The seconds a voice's notes last at `tempo`.
double VoiceSeconds(const MusicVoice& voice, double tempo);

}  // namespace engine
