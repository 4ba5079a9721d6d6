/*
 * Renders JSON sound recipes and judges the samples by measurement: loudness, peak, step size,
 * zero crossings and silence. Recipe text becomes a ClipRecipe in ReadClipRecipe, which
 * RenderRecipe turns into floats and SynthesizeClip into a clip. Shipped asset files and small
 * inline recipes are both used, and the file name passed along is what errors are expected to
 * report.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioTypes.h"
#include "engine/audio/ClipSynthesis.h"
#include "engine/audio/NoteSequence.h"
#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"

namespace {

// Kept by hand: a recipe missing from this list is skipped by the loading and determinism tests.
const char* const kShippedClips[] = {
    "audio/gunshot.json",           "audio/reload.json",         "audio/zombie_groan.json",
    "audio/zombie_scream.json",     "audio/zombie_attack.json",  "audio/zombie_death.json",
    "audio/animal_roar.json",       "audio/human_cry.json",      "audio/button_click.json",
    "audio/completion_jingle.json", "audio/failure_jingle.json", "audio/menu_music.json",
    "audio/bullet_whoosh.json"};

// Dividing by 32768 maps the lowest 16-bit sample to exactly -1. An empty clip gives 0 instead of
// a division by zero.
float Rms(const std::vector<int16_t>& samples) {
  double sum = 0;
  for (int16_t s : samples) sum += (s / 32768.0) * (s / 32768.0);
  return samples.empty() ? 0.0f : static_cast<float>(std::sqrt(sum / samples.size()));
}

// Parses the asset itself, past the clip loader, so a loaded clip can be compared with what its
// recipe asks for.
Json ReadJson(const std::string& assetPath) {
  std::ifstream in(Assets::Resolve(assetPath));
  return Json::parse(in);
}

// Runs both reading and rendering, so an error from either stage reaches the caller.
std::vector<float> Render(const char* recipeJson) {
  return RenderRecipe(ReadClipRecipe(Json::parse(recipeJson), "test.json"), "test.json");
}

TEST(ClipSynthesis, ShippedRecipesLoadAsAudibleClipsOfTheirDuration) {
  RegisterAudioTypes();
  Engine engine;
  for (const char* path : kShippedClips) {
    SCOPED_TRACE(path);
    auto clip = Assets::Load<AudioClip>(path);
    const ClipRecipe recipe = ReadClipRecipe(ReadJson(path), path);
    // A clip holds whole frames, so its length may differ from the recipe by up to one frame.
    EXPECT_NEAR(clip->length(), recipe.duration, 1.0f / recipe.sampleRate);
    EXPECT_EQ(clip->frequency(), recipe.sampleRate);
    EXPECT_GT(Rms(clip->samples()), 0.03f);
    const auto [low, high] = std::minmax_element(clip->samples().begin(), clip->samples().end());
    // Negating a sample promotes it to int, so -32768 does not overflow; the cast gives std::max
    // two arguments of the same type.
    EXPECT_NEAR(std::max(-*low, static_cast<int>(*high)) / 32767.0f, recipe.peak, 0.01f);
  }
}

TEST(ClipSynthesis, RenderingIsDeterministic) {
  RegisterAudioTypes();
  Engine engine;
  for (const char* path : kShippedClips) {
    const ClipRecipe recipe = ReadClipRecipe(ReadJson(path), path);
    // Floats are compared exactly, so noise must come out the same on a second render in the same
    // process.
    EXPECT_EQ(RenderRecipe(recipe, path), RenderRecipe(recipe, path)) << path;
  }
}

TEST(ClipSynthesis, LoopingMusicHasNoJumpAtTheSeam) {
  Engine engine;
  const ClipRecipe recipe = ReadClipRecipe(ReadJson("audio/menu_music.json"), "menu_music");
  const std::vector<float> s = RenderRecipe(recipe, "menu_music");
  ASSERT_TRUE(recipe.loop);
  float largestStep = 0.0f;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  // The seam is the step from the last sample back to the first. It passes when no larger than the
  // biggest step found between neighbours inside the clip.
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep);
  EXPECT_GT(std::abs(s.back()), 1e-4f) << "tails run across the seam rather than being cut";
}

TEST(ClipSynthesis, ToneLayerSoundsAtItsFrequencyWithinItsEnvelope) {
  const std::vector<float> s = Render(R"({"sampleRate": 8000, "duration": 1.0, "layers": [
      {"wave": "sine", "frequency": 250, "start": 0.25, "length": 0.5, "envelope": {"attack": 0.0, "release": 0.0}}]})");
  ASSERT_EQ(s.size(), 8000u);
  int crossings = 0;
  // The tone fills samples 2000 to 6000. At 250 Hz half a second holds 125 cycles with two
  // crossings each, so 250 are expected, give or take two at the ends.
  for (size_t i = 2000 + 1; i < 6000; ++i) crossings += (s[i - 1] < 0.0f) != (s[i] < 0.0f) ? 1 : 0;
  EXPECT_NEAR(crossings, 2 * 250 / 2, 2);
  EXPECT_TRUE(std::all_of(s.begin(), s.begin() + 2000, [](float v) { return v == 0.0f; }));
  // Starts at 6001, leaving the sample on the closing boundary unchecked.
  EXPECT_TRUE(std::all_of(s.begin() + 6001, s.end(), [](float v) { return v == 0.0f; }));
}

TEST(ClipSynthesis, RepeatsAndNotesPlaceSoundingsInTime) {
  // Bursts of 0.05 s start at 0, 0.3 and 0.6 s, so 0.15 s falls in a gap.
  const std::vector<float> repeats = Render(R"({"sampleRate": 8000, "duration": 1.0, "layers": [
      {"source": "noise", "length": 0.05, "repeat": 3, "interval": 0.3, "envelope": {"attack": 0, "release": 0}}]})");
  // Each entry lasts 0.25 s: C4 from 0, the dot from 0.25, the dash from 0.5 and the chord from
  // 0.75.
  const std::vector<float> notes = Render(R"({"sampleRate": 8000, "duration": 1.0, "layers": [
      {"wave": "square", "notes": "C4 . - E4+G4", "step": 0.25, "envelope": {"attack": 0, "release": 0}}]})");
  auto loudAt = [](const std::vector<float>& s, float t) {
    const size_t at = static_cast<size_t>(t * 8000);
    float peak = 0;
    // Looks at 200 samples, 25 ms at 8 kHz, so t must stay at or below 0.975 to remain inside a
    // one second render.
    for (size_t i = at; i < at + 200; ++i) peak = std::max(peak, std::abs(s[i]));
    return peak > 0.05f;
  };
  EXPECT_TRUE(loudAt(repeats, 0.0f));
  EXPECT_FALSE(loudAt(repeats, 0.15f));
  EXPECT_TRUE(loudAt(repeats, 0.6f));
  EXPECT_TRUE(loudAt(notes, 0.0f));
  EXPECT_FALSE(loudAt(notes, 0.3f)) << "a hold after a rest holds nothing";
  EXPECT_FALSE(loudAt(notes, 0.55f));
  EXPECT_TRUE(loudAt(notes, 0.8f));
}

TEST(ClipSynthesis, NoteNamesGiveEqualTemperedPitches) {
  EXPECT_FLOAT_EQ(*NoteFrequency("A4"), 440.0f);
  // C4 lies nine semitones below A4: 440 times 2 to the power -9/12 is about 261.626.
  EXPECT_NEAR(*NoteFrequency("C4"), 261.626f, 1e-2f);
  EXPECT_FLOAT_EQ(*NoteFrequency("A#3"), *NoteFrequency("Bb3"));
  EXPECT_NEAR(*NoteFrequency("A2"), 110.0f, 1e-3f);
  // In turn: an unknown letter, no octave, a two-digit octave, a lower-case letter, and a sharp
  // without an octave.
  for (const char* bad : {"H4", "A", "A44", "a4", "C#"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

TEST(ClipSynthesis, BadRecipesFailNamingWhere) {
  struct Case {
    const char* recipe;
    const char* path;
  };
  // Pairs a recipe holding one mistake with the JSON path the error must carry, array index
  // included. A loop must state its duration, and an unknown key such as volume is refused, not
  // ignored.
  for (const Case& c : {
           Case{R"({"layers": []})", "/layers"},
           Case{R"({"layers": [{"wave": "sawtooth"}]})", "/layers/0/wave"},
           Case{R"({"layers": [{"volume": 1}]})", "/layers/0/volume"},
           Case{R"({"layers": [{"notes": "C4 X9"}]})", "/layers/0/notes"},
           Case{R"({"loop": true, "layers": [{}]})", "/duration"},
           Case{R"({"sampleRate": 100, "layers": [{}]})", "/sampleRate"},
           Case{R"({"layers": [{"repeat": 0}]})", "/layers/0/repeat"},
           Case{R"({"echo": {"delay": 0.1, "feedback": 1.5}, "layers": [{}]})", "/echo/feedback"},
       }) {
    try {
      Render(c.recipe);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << c.recipe << " was accepted";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.file(), "test.json");
      EXPECT_EQ(e.jsonPath(), c.path) << e.what();
    }
  }
}

// Clips render on a thread of their own after the load: the load still refuses a bad
// sequence, and the clip holds exactly the rendered samples once read.
TEST(ClipSynthesis, SynthesisedClipsFailAtLoadAndHoldTheRenderedSamples) {
  // Reading accepts the bad note; it is SynthesizeClip that must throw, on the calling thread,
  // before any clip is handed back.
  const ClipRecipe bad = ReadClipRecipe(Json::parse(R"({"layers": [{"notes": "C4 X9"}]})"), "bad.json");
  EXPECT_THROW(SynthesizeClip(bad, "bad.json"), ContentError);
  const ClipRecipe good = ReadClipRecipe(Json::parse(R"({"sampleRate": 8000, "duration": 0.5, "layers": [
      {"wave": "saw", "frequency": 220, "repeat": 3, "interval": 0.1}, {"source": "noise", "gain": 0.2}]})"),
                                         "good.json");
  const auto clip = SynthesizeClip(good, "good.json");
  // The expected side is a second, separate render, which can match exactly only because rendering
  // is deterministic.
  EXPECT_EQ(clip->samples(), AudioClip::ToPcm(RenderRecipe(good, "good.json")));
  EXPECT_EQ(clip->sampleFrames(), 4000);
}

}  // namespace
