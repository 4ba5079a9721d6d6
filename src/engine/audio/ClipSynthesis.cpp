#include "engine/audio/ClipSynthesis.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/audio/NoteSequence.h"
#include "engine/audio/SynthPrimitives.h"
#include "engine/core/BackgroundJobs.h"
#include "engine/core/ContentError.h"

namespace {

constexpr int kFilterUpdateInterval = 16;  // samples between cutoff recomputations of a sweep
constexpr float kEchoTailLimit = 3.0f;     // seconds of echo kept past the last sound
constexpr float kTruncateFade = 0.005f;    // seconds
constexpr size_t kRenderThreads = 4;       // threads a clip's soundings render on, the caller's included

// One sounding of a layer: a repeat or a note of its sequence.
struct Sounding {
  float start;
  float gate;
  float frequency;
  float gain;
  uint32_t seed;
};

float Sweep(SweepCurve curve, float from, float to, float progress) {
  if (to <= 0.0f || to == from) return from;
  if (curve == SweepCurve::Linear) return from + (to - from) * progress;
  return from * std::pow(to / from, progress);
}

float GateOf(const LayerRecipe& layer, float start, float clipDuration) {
  if (layer.length > 0.0f) return layer.length;
  return std::max(clipDuration - start - layer.envelope.release, 0.0f);
}

std::vector<Sounding> SoundingsOf(const LayerRecipe& layer, const ClipRecipe& recipe, size_t index,
                                  const std::string& file) {
  std::vector<Sounding> out;
  const uint32_t seed = recipe.seed * 7919u + static_cast<uint32_t>(index) * 104729u;
  if (!layer.notes.empty()) {
    auto notes = ParseNoteSequence(layer.notes);
    if (!notes)
      throw ContentError(file, "/layers/" + std::to_string(index) + "/notes", "expected notes like \"A3 - C4 .\"");
    for (const SequencedNote& note : *notes) {
      for (float hz : note.frequencies) {
        const float start = layer.start + note.startStep * layer.step;
        out.push_back({start, note.lengthSteps * layer.step, hz, layer.gain, seed + static_cast<uint32_t>(out.size())});
      }
    }
    return out;
  }
  for (int i = 0; i < layer.repeat; ++i) {
    const float start = layer.start + i * layer.interval;
    out.push_back({start, GateOf(layer, start, recipe.duration),
                   layer.frequency * std::pow(2.0f, i * layer.repeatPitch / 12.0f),
                   layer.gain * std::pow(layer.repeatGain, static_cast<float>(i)), seed + static_cast<uint32_t>(i)});
  }
  return out;
}

// One sounding's samples, from its first sample in the clip on.
struct RenderedSounding {
  size_t first = 0;
  std::vector<float> samples;
};

RenderedSounding RenderSounding(const LayerRecipe& layer, const Sounding& s, float rate) {
  RenderedSounding out;
  out.first = static_cast<size_t>(s.start * rate);
  const size_t count = static_cast<size_t>((s.gate + layer.envelope.release) * rate);
  out.samples.resize(count);
  NoiseGenerator noise(layer.noise, s.seed);
  Wobble wobble(layer.wobbleRate, s.seed ^ 0x5bd1e995u);
  Biquad filter(layer.filter.type, rate, layer.filter.resonance);
  const float frequencyEnd = layer.notes.empty() ? layer.frequencyEnd * (s.frequency / layer.frequency) : 0.0f;
  const float driveNorm = layer.drive > 0.0f ? 1.0f / std::tanh(1.0f + layer.drive) : 1.0f;
  float phase = 0.0f;
  for (size_t n = 0; n < count; ++n) {
    const float t = static_cast<float>(n) / rate;
    const float progress = s.gate > 0.0f ? std::min(t / s.gate, 1.0f) : 1.0f;
    if (n % kFilterUpdateInterval == 0) {
      filter.SetCutoff(Sweep(SweepCurve::Exponential, layer.filter.cutoff, layer.filter.cutoffEnd, progress));
    }
    float sample;
    if (layer.source == SoundSource::Noise) {
      sample = noise.Next();
    } else {
      float hz = Sweep(layer.sweep, s.frequency, frequencyEnd, progress);
      // A layer without vibrato or wobble keeps its pitch: no sine or power per sample.
      float bend = 0.0f;
      if (layer.vibratoDepth != 0.0f) bend += layer.vibratoDepth * std::sin(6.2831853f * layer.vibratoRate * t);
      if (layer.wobbleDepth != 0.0f) bend += layer.wobbleDepth * wobble.At(t);
      if (bend != 0.0f) hz *= std::pow(2.0f, bend / 12.0f);
      const float step = std::min(hz / rate, 0.5f);
      sample = OscillatorSample(layer.wave, phase, step);
      phase += step;
      phase -= std::floor(phase);
    }
    sample = filter.Process(sample);
    if (layer.drive > 0.0f) sample = std::tanh(sample * (1.0f + layer.drive)) * driveNorm;
    if (layer.tremoloDepth > 0.0f) {
      sample *= 1.0f - layer.tremoloDepth * 0.5f * (1.0f - std::cos(6.2831853f * layer.tremoloRate * t));
    }
    out.samples[n] = sample * EnvelopeLevel(layer.envelope, t, s.gate) * s.gain;
  }
  return out;
}

// A sounding with the index of its layer.
using PlannedSounding = std::pair<size_t, Sounding>;

// Every sounding of every layer, in the order they add into the mix.
std::vector<PlannedSounding> SoundingsOf(const ClipRecipe& recipe, const std::string& file) {
  std::vector<PlannedSounding> all;
  for (size_t i = 0; i < recipe.layers.size(); ++i) {
    for (const Sounding& s : SoundingsOf(recipe.layers[i], recipe, i, file)) all.emplace_back(i, s);
  }
  return all;
}

// Soundings do not depend on each other, so they render side by side; each adds
// into the mix afterwards, in order, so the sums are the ones a single pass makes.
std::vector<RenderedSounding> RenderAll(const ClipRecipe& recipe, const std::vector<PlannedSounding>& soundings) {
  const float rate = static_cast<float>(recipe.sampleRate);
  std::vector<RenderedSounding> rendered(soundings.size());
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < soundings.size(); i = next++) {
      rendered[i] = RenderSounding(recipe.layers[soundings[i].first], soundings[i].second, rate);
    }
  };
  const size_t helpers = std::max<size_t>(std::min<size_t>(soundings.size(), kRenderThreads), 1) - 1;
  std::vector<std::future<void>> running;
  for (size_t i = 0; i < helpers; ++i) running.push_back(std::async(std::launch::async, work));
  work();
  for (auto& helper : running) helper.get();
  return rendered;
}

void AddInto(std::vector<float>& mix, const RenderedSounding& sounding) {
  const size_t end = sounding.first + sounding.samples.size();
  if (end > mix.size()) mix.resize(end, 0.0f);
  for (size_t n = 0; n < sounding.samples.size(); ++n) mix[sounding.first + n] += sounding.samples[n];
}

void ApplyEcho(const EchoRecipe& echo, float rate, std::vector<float>& mix) {
  if (echo.delay <= 0.0f || echo.feedback <= 0.0f) return;
  const size_t delay = std::max<size_t>(1, static_cast<size_t>(echo.delay * rate));
  const float repeats = std::ceil(std::log(0.001f) / std::log(echo.feedback));
  const size_t tail = static_cast<size_t>(std::min(repeats * echo.delay, kEchoTailLimit) * rate);
  const size_t dry = mix.size();
  mix.resize(dry + tail, 0.0f);
  std::vector<float> wet(mix.size(), 0.0f);
  for (size_t i = delay; i < mix.size(); ++i) wet[i] = (mix[i - delay] + wet[i - delay]) * echo.feedback;
  for (size_t i = 0; i < mix.size(); ++i) mix[i] += wet[i] * echo.mix;
}

// Folds everything past `length` samples back onto the start, so a loop's tails
// sound across the seam.
void WrapInto(std::vector<float>& mix, size_t length) {
  for (size_t i = length; i < mix.size(); ++i) mix[i % length] += mix[i];
  mix.resize(length);
}

// Cuts a sound that runs past the clip's end with a short fade instead of a click.
void TruncateWithFade(std::vector<float>& mix, size_t length, float rate) {
  if (mix.size() <= length) return;
  mix.resize(length);
  const size_t fade = std::min(length, static_cast<size_t>(kTruncateFade * rate));
  for (size_t i = 0; i < fade; ++i) mix[length - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
}

void Normalise(std::vector<float>& mix, float peak) {
  float loudest = 0.0f;
  for (float s : mix) loudest = std::max(loudest, std::abs(s));
  if (loudest <= 0.0f) return;
  const float scale = peak / loudest;
  for (float& s : mix) s *= scale;
}

std::vector<float> RenderPlanned(const ClipRecipe& recipe, const std::vector<PlannedSounding>& soundings) {
  const float rate = static_cast<float>(recipe.sampleRate);
  std::vector<float> mix(static_cast<size_t>(recipe.duration * rate), 0.0f);
  for (const RenderedSounding& sounding : RenderAll(recipe, soundings)) AddInto(mix, sounding);
  ApplyEcho(recipe.echo, rate, mix);
  const size_t length = static_cast<size_t>(recipe.duration * rate);
  if (recipe.loop && length > 0) {
    WrapInto(mix, length);
  } else if (length > 0) {
    TruncateWithFade(mix, length, rate);
  }
  Normalise(mix, recipe.peak);
  return mix;
}

}  // namespace

std::vector<float> RenderRecipe(const ClipRecipe& recipe, const std::string& file) {
  return RenderPlanned(recipe, SoundingsOf(recipe, file));
}

std::shared_ptr<AudioClip> SynthesizeClip(const ClipRecipe& recipe, const std::string& file) {
  // The plan is checked here, so a bad recipe fails its load; the samples render on a
  // background worker while the load goes on, and the clip waits for them when first used.
  std::vector<PlannedSounding> soundings = SoundingsOf(recipe, file);
  return AudioClip::Rendering(BackgroundJobs::Shared().Run([recipe, soundings = std::move(soundings)] {
                                return AudioClip::ToPcm(RenderPlanned(recipe, soundings));
                              }),
                              recipe.sampleRate);
}
