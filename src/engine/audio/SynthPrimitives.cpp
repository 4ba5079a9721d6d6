/*
 * Makes the raw signals of a rendered clip: seeded noise, oscillator samples, filtering, envelope
 * levels and slow random drift. Noise, filter and wobble carry state from call to call, so their
 * results depend on the order of calls, while the oscillator and envelope depend only on their
 * arguments. A filter passes its input through unchanged until SetCutoff gives it coefficients.
 */
#include "engine/audio/SynthPrimitives.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

// A xorshift step: a zero state would stay zero, which is why the constructor replaces it. The top
// 24 bits fit a float exactly, so the result never reaches 1.
float SynthRandom::Unit() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ >> 8) * (1.0f / 16777216.0f);
}

float NoiseGenerator::Next() {
  const float white = random_.Signed();
  switch (color_) {
    case NoiseColor::White: return white;
    case NoiseColor::Pink:  // Paul Kellet's economy filter
      b0_ = 0.99765f * b0_ + white * 0.0990460f;
      b1_ = 0.96300f * b1_ + white * 0.2965164f;
      b2_ = 0.57000f * b2_ + white * 1.0526913f;
      return (b0_ + b1_ + b2_ + white * 0.1848f) * 0.3f;
    // The division leaks a little each time, which keeps b0_ within [-1, 1] and the output within
    // 3.5 either way.
    case NoiseColor::Brown: b0_ = (b0_ + 0.02f * white) / 1.02f; return b0_ * 3.5f;
  }
  return white;
}

namespace {

// Polynomial band-limited step: smooths a waveform's jump over one sample.
float PolyBlep(float t, float dt) {
  if (dt <= 0.0f) return 0.0f;
  // Just after the wrap the correction climbs from -1 to 0; just before it, from 0 to 1. A saw at
  // phase 0 is thus -1 + 1 = 0, the middle of its jump.
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1.0f;
  }
  if (t > 1.0f - dt) {
    t = (t - 1.0f) / dt;
    return t * t + t + t + 1.0f;
  }
  return 0.0f;
}

// Falls from 1 to 0 over x in [0, 1], fast at first as natural sounds do.
float Fall(float x) { return x >= 1.0f ? 0.0f : (1.0f - x) * std::exp(-4.0f * x); }

}  // namespace

float OscillatorSample(Waveform wave, float phase, float step) {
  switch (wave) {
    case Waveform::Sine: return std::sin(glm::two_pi<float>() * phase);
    case Waveform::Triangle: return 4.0f * std::abs(phase - 0.5f) - 1.0f;
    case Waveform::Saw: return 2.0f * phase - 1.0f - PolyBlep(phase, step);
    case Waveform::Square: {
      const float square = phase < 0.5f ? 1.0f : -1.0f;
      // The second correction is shifted half a cycle to meet the falling edge at phase 0.5.
      return square + PolyBlep(phase, step) - PolyBlep(std::fmod(phase + 0.5f, 1.0f), step);
    }
  }
  return 0.0f;
}

void Biquad::SetCutoff(float hz) {
  const float fc = std::clamp(hz, 10.0f, 0.45f * sampleRate_);
  const float w0 = glm::two_pi<float>() * fc / sampleRate_;
  const float cosw = std::cos(w0);
  const float alpha = std::sin(w0) / (2.0f * std::max(q_, 0.1f));
  const float a0 = 1.0f + alpha;
  float b0 = 1, b1 = 0, b2 = 0;
  switch (kind_) {
    case FilterKind::None: return;
    case FilterKind::Lowpass:
      b0 = b2 = (1.0f - cosw) * 0.5f;
      b1 = 1.0f - cosw;
      break;
    case FilterKind::Highpass:
      b0 = b2 = (1.0f + cosw) * 0.5f;
      b1 = -(1.0f + cosw);
      break;
    case FilterKind::Bandpass:
      b0 = alpha;
      b1 = 0.0f;
      b2 = -alpha;
      break;
  }
  b0_ = b0 / a0;
  b1_ = b1 / a0;
  b2_ = b2 / a0;
  a1_ = -2.0f * cosw / a0;
  a2_ = (1.0f - alpha) / a0;
}

float Biquad::Process(float x) {
  if (kind_ == FilterKind::None) return x;
  const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
  x2_ = x1_;
  x1_ = x;
  y2_ = y1_;
  y1_ = y;
  return y;
}

float EnvelopeLevel(const EnvelopeRecipe& e, float t, float gate) {
  auto held = [&e](float at) {
    if (at < e.attack) return at / e.attack;
    const float sinceAttack = at - e.attack;
    if (e.decay <= 0.0f) return e.sustain;
    return e.sustain + (1.0f - e.sustain) * Fall(sinceAttack / e.decay);
  };
  if (t < gate) return held(t);
  if (e.release <= 0.0f) return 0.0f;
  // Release starts from the level reached at the gate: with an attack of 0.2 s and a gate at 0.1 s
  // it falls from 0.5.
  return held(gate) * Fall((t - gate) / e.release);
}

float Wobble::At(float t) {
  if (rate_ <= 0.0f) return 0.0f;
  const float position = t * rate_;
  const int segment = static_cast<int>(position);
  // Targets are only drawn forwards, so t must not go back between calls. At rate 2, t = 0.75 is
  // position 1.5: segment 1, halfway between its two targets.
  while (segment_ < segment) {
    from_ = to_;
    to_ = random_.Signed();
    ++segment_;
  }
  const float f = position - static_cast<float>(segment);
  const float smooth = f * f * (3.0f - 2.0f * f);
  return from_ + (to_ - from_) * smooth;
}
