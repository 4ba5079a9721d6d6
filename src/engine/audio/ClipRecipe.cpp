/*
 * Binds the recipe structs to their JSON keys and turns a document into a checked ClipRecipe.
 * ReadClipRecipe starts from a default recipe, lets the reflected fields overwrite it, then has
 * CheckRecipe reject values the synthesis code cannot work with. The strings in the Reflect
 * functions are the keys of the file format, so renaming one breaks existing recipes. Note text is
 * not parsed here: a bad sequence surfaces later, when SoundingsOf plans the clip.
 */
#include "engine/audio/ClipRecipe.h"

void EnvelopeRecipe::Reflect(TypeBuilder<EnvelopeRecipe>& t) {
  t.Field("attack", &EnvelopeRecipe::attack)
      .Field("decay", &EnvelopeRecipe::decay)
      .Field("sustain", &EnvelopeRecipe::sustain)
      .Field("release", &EnvelopeRecipe::release);
}

void FilterRecipe::Reflect(TypeBuilder<FilterRecipe>& t) {
  t.Field("type", &FilterRecipe::type)
      .Field("cutoff", &FilterRecipe::cutoff)
      .Field("cutoffEnd", &FilterRecipe::cutoffEnd)
      .Field("resonance", &FilterRecipe::resonance);
}

void EchoRecipe::Reflect(TypeBuilder<EchoRecipe>& t) {
  t.Field("delay", &EchoRecipe::delay).Field("feedback", &EchoRecipe::feedback).Field("mix", &EchoRecipe::mix);
}

void LayerRecipe::Reflect(TypeBuilder<LayerRecipe>& t) {
  t.Field("source", &LayerRecipe::source)
      .Field("wave", &LayerRecipe::wave)
      .Field("noise", &LayerRecipe::noise)
      .Field("start", &LayerRecipe::start)
      .Field("length", &LayerRecipe::length)
      .Field("frequency", &LayerRecipe::frequency)
      .Field("frequencyEnd", &LayerRecipe::frequencyEnd)
      .Field("sweep", &LayerRecipe::sweep)
      .Field("vibratoRate", &LayerRecipe::vibratoRate)
      .Field("vibratoDepth", &LayerRecipe::vibratoDepth)
      .Field("wobbleRate", &LayerRecipe::wobbleRate)
      .Field("wobbleDepth", &LayerRecipe::wobbleDepth)
      .Field("tremoloRate", &LayerRecipe::tremoloRate)
      .Field("tremoloDepth", &LayerRecipe::tremoloDepth)
      .Field("envelope", &LayerRecipe::envelope)
      .Field("filter", &LayerRecipe::filter)
      .Field("gain", &LayerRecipe::gain)
      .Field("drive", &LayerRecipe::drive)
      .Field("repeat", &LayerRecipe::repeat)
      .Field("interval", &LayerRecipe::interval)
      .Field("repeatGain", &LayerRecipe::repeatGain)
      .Field("repeatPitch", &LayerRecipe::repeatPitch)
      .Field("notes", &LayerRecipe::notes)
      .Field("step", &LayerRecipe::step);
}

void ClipRecipe::Reflect(TypeBuilder<ClipRecipe>& t) {
  t.Field("sampleRate", &ClipRecipe::sampleRate)
      .Field("duration", &ClipRecipe::duration)
      .Field("seed", &ClipRecipe::seed)
      .Field("peak", &ClipRecipe::peak)
      .Field("loop", &ClipRecipe::loop)
      .Field("echo", &ClipRecipe::echo)
      .Field("layers", &ClipRecipe::layers);
}

namespace {

void CheckRecipe(const ClipRecipe& r, const LoadContext& ctx) {
  if (r.sampleRate < 8000 || r.sampleRate > 96000) ctx.Fail("/sampleRate", "expected a sample rate of 8000..96000");
  if (r.duration < 0.0f || r.duration > 60.0f) ctx.Fail("/duration", "expected a duration of 0..60 seconds");
  // A duration of 0 lets a one-shot clip end with its last tail, but a loop needs a length to fold
  // its tails back onto: RenderPlanned wraps only when the length is above 0.
  if (r.loop && r.duration <= 0.0f) ctx.Fail("/duration", "expected a duration for a looping clip");
  if (r.layers.empty()) ctx.Fail("/layers", "expected at least one layer");
  // ApplyEcho divides by log(feedback), which is 0 at a feedback of 1; below 1 the repeats die
  // away, and at 0 the echo is skipped.
  if (r.echo.feedback < 0.0f || r.echo.feedback >= 1.0f) ctx.Fail("/echo/feedback", "expected a feedback of 0..<1");
  for (size_t i = 0; i < r.layers.size(); ++i) {
    const LayerRecipe& layer = r.layers[i];
    const std::string at = "/layers/" + std::to_string(i);
    if (layer.repeat < 1 || layer.repeat > 256) ctx.Fail(at + "/repeat", "expected 1..256 repeats");
    // Checked for noise and note layers too. In layers without notes, RenderSounding divides by it
    // to scale frequencyEnd to each repeat's pitch.
    if (layer.frequency <= 0.0f) ctx.Fail(at + "/frequency", "expected a frequency above 0");
    if (!layer.notes.empty() && layer.step <= 0.0f) ctx.Fail(at + "/step", "expected a step above 0");
    // RenderSounding casts start times rate to an unsigned sample index, which a negative start
    // would break.
    if (layer.start < 0.0f || layer.length < 0.0f) ctx.Fail(at, "expected a start and length of at least 0");
  }
}

}  // namespace

ClipRecipe ReadClipRecipe(const Json& doc, const std::string& file) {
  LoadContext ctx(file);
  ClipRecipe recipe;
  ReadFields(TypeRegistry::Get().Register<ClipRecipe>(), &recipe, doc, ctx, "", {"name"});
  CheckRecipe(recipe, ctx);
  return recipe;
}
