#pragma once

#include <cstdint>

#include "engine/audio/ClipRecipe.h"

// The building blocks clip recipes render with. Everything is seeded, so a
// recipe renders to the same samples every time.

class SynthRandom {
 public:
  explicit SynthRandom(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {
    if (state_ == 0) state_ = 1;
  }
  float Signed() { return Unit() * 2.0f - 1.0f; }
  float Unit();

 private:
  uint32_t state_;
};

class NoiseGenerator {
 public:
  NoiseGenerator(NoiseColor color, uint32_t seed) : color_(color), random_(seed) {}
  float Next();

 private:
  NoiseColor color_;
  SynthRandom random_;
  float b0_ = 0, b1_ = 0, b2_ = 0;  // pink and brown filter state
};

// One oscillator sample at `phase` in [0, 1); `step` is the phase advance per sample
// (band-limits the saw and square edges).
float OscillatorSample(Waveform wave, float phase, float step);

// RBJ biquad filter; SetCutoff recomputes the coefficients.
class Biquad {
 public:
  Biquad(FilterKind kind, float sampleRate, float resonance) : kind_(kind), sampleRate_(sampleRate), q_(resonance) {}
  void SetCutoff(float hz);
  float Process(float x);

 private:
  FilterKind kind_;
  float sampleRate_;
  float q_;
  float b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
  float x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Envelope level at `t` seconds into a sounding whose gate closes at `gate`.
float EnvelopeLevel(const EnvelopeRecipe& e, float t, float gate);

// A smooth random value in [-1, 1] that drifts to a new target `rate` times a second.
class Wobble {
 public:
  Wobble(float rate, uint32_t seed) : rate_(rate), random_(seed), from_(random_.Signed()), to_(random_.Signed()) {}
  float At(float t);

 private:
  float rate_;
  SynthRandom random_;
  float from_, to_;
  int segment_ = 0;
};
