#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

// A sound described as layers of tones and noise, rendered into an AudioClip
// when it loads. JSON form (every field optional but "layers"):
// { "sampleRate": 22050, "duration": 1.5, "seed": 3, "peak": 0.9, "loop": false,
//   "echo": {"delay": 0.2, "feedback": 0.35, "mix": 0.4},
//   "layers": [ { "source": "tone", "wave": "saw", "frequency": 110, "frequencyEnd": 60,
//                 "envelope": {"attack": 0.01, "decay": 0.2, "sustain": 0.5, "release": 0.3},
//                 "filter": {"type": "lowpass", "cutoff": 1200, "cutoffEnd": 300, "resonance": 1.2},
//                 "start": 0, "length": 0.8, "gain": 1, "drive": 2, "repeat": 3, "interval": 0.1 } ] }
// A layer with "notes" ("A3 - C4 . E4+G4", one token per "step" seconds; "-" holds
// the previous note, "." rests, "+" joins a chord) plays them in place of "frequency".

enum class SoundSource { Tone, Noise };
enum class Waveform { Sine, Triangle, Saw, Square };
enum class NoiseColor { White, Pink, Brown };
enum class FilterKind { None, Lowpass, Highpass, Bandpass };
enum class SweepCurve { Exponential, Linear };

template <>
struct EnumNames<SoundSource> {
  static constexpr std::pair<SoundSource, const char*> names[] = {{SoundSource::Tone, "tone"},
                                                                  {SoundSource::Noise, "noise"}};
};
template <>
struct EnumNames<Waveform> {
  static constexpr std::pair<Waveform, const char*> names[] = {
      {Waveform::Sine, "sine"}, {Waveform::Triangle, "triangle"}, {Waveform::Saw, "saw"}, {Waveform::Square, "square"}};
};
template <>
struct EnumNames<NoiseColor> {
  static constexpr std::pair<NoiseColor, const char*> names[] = {
      {NoiseColor::White, "white"}, {NoiseColor::Pink, "pink"}, {NoiseColor::Brown, "brown"}};
};
template <>
struct EnumNames<FilterKind> {
  static constexpr std::pair<FilterKind, const char*> names[] = {{FilterKind::None, "none"},
                                                                 {FilterKind::Lowpass, "lowpass"},
                                                                 {FilterKind::Highpass, "highpass"},
                                                                 {FilterKind::Bandpass, "bandpass"}};
};
template <>
struct EnumNames<SweepCurve> {
  static constexpr std::pair<SweepCurve, const char*> names[] = {{SweepCurve::Exponential, "exponential"},
                                                                 {SweepCurve::Linear, "linear"}};
};

// Loudness over one sounding of a layer: rise over `attack`, fall to `sustain`
// over `decay`, hold until the gate closes, then fade over `release` (seconds).
struct EnvelopeRecipe {
  float attack = 0.005f;
  float decay = 0.0f;
  float sustain = 1.0f;
  float release = 0.05f;
  static void Reflect(TypeBuilder<EnvelopeRecipe>& t);
};

// A resonant filter whose cutoff moves from `cutoff` to `cutoffEnd` (Hz) over the gate.
struct FilterRecipe {
  FilterKind type = FilterKind::None;
  float cutoff = 1000.0f;
  float cutoffEnd = 0.0f;  // 0: stays at cutoff
  float resonance = 0.707f;
  static void Reflect(TypeBuilder<FilterRecipe>& t);
};

// Repeats of the whole mix `delay` seconds apart, each `feedback` times the last.
struct EchoRecipe {
  float delay = 0.0f;  // 0: no echo
  float feedback = 0.3f;
  float mix = 0.4f;
  static void Reflect(TypeBuilder<EchoRecipe>& t);
};

struct LayerRecipe {
  SoundSource source = SoundSource::Tone;
  Waveform wave = Waveform::Sine;
  NoiseColor noise = NoiseColor::White;
  float start = 0.0f;
  float length = 0.0f;  // gate in seconds; 0: until the clip's end
  float frequency = 440.0f;
  float frequencyEnd = 0.0f;  // 0: no sweep
  SweepCurve sweep = SweepCurve::Exponential;
  float vibratoRate = 0.0f;   // Hz
  float vibratoDepth = 0.0f;  // semitones
  float wobbleRate = 0.0f;    // Hz of a smooth random pitch wander
  float wobbleDepth = 0.0f;   // semitones
  float tremoloRate = 0.0f;   // Hz
  float tremoloDepth = 0.0f;  // 0..1
  EnvelopeRecipe envelope;
  FilterRecipe filter;
  float gain = 1.0f;
  float drive = 0.0f;  // soft saturation
  int repeat = 1;
  float interval = 0.0f;     // seconds between repeats
  float repeatGain = 1.0f;   // gain factor per repeat
  float repeatPitch = 0.0f;  // semitones per repeat
  std::string notes;
  float step = 0.25f;
  static void Reflect(TypeBuilder<LayerRecipe>& t);
};

struct ClipRecipe {
  int sampleRate = 22050;
  float duration = 0.0f;  // 0: until the last layer and echo have faded
  uint32_t seed = 1;
  float peak = 0.9f;  // the loudest sample after normalising
  bool loop = false;  // tails past the end wrap to the start, so the clip loops seamlessly
  EchoRecipe echo;
  std::vector<LayerRecipe> layers;
  static void Reflect(TypeBuilder<ClipRecipe>& t);
};

// Reads a recipe document; throws ContentError naming `file` and the JSON path.
ClipRecipe ReadClipRecipe(const Json& doc, const std::string& file);
