/*
 * Describes clip data to reflection, samples channels at a given time and loads clips from JSON.
 * The loader parses the file, fills the clip through its reflected fields, runs Check, sorts the
 * events and settles the name. Evaluate searches the keys by halves and does not test their order,
 * so it depends on Check having refused unsorted keys.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include <glm/gtc/constants.hpp>

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"

void ClipKey::Reflect(TypeBuilder<ClipKey>& t) { t.Field("time", &ClipKey::time).Field("value", &ClipKey::value); }

void SineMotion::Reflect(TypeBuilder<SineMotion>& t) {
  t.Field("amplitude", &SineMotion::amplitude)
      .Field("frequency", &SineMotion::frequency)
      .Field("phase", &SineMotion::phase)
      .Field("decay", &SineMotion::decay);
}

void ClipChannel::Reflect(TypeBuilder<ClipChannel>& t) {
  t.Field("path", &ClipChannel::path)
      .Field("property", &ClipChannel::property)
      .Field("keys", &ClipChannel::keys)
      .Field("sine", &ClipChannel::sine);
}

void ClipEvent::Reflect(TypeBuilder<ClipEvent>& t) {
  t.Field("time", &ClipEvent::time)
      .Field("operation", &ClipEvent::operation)
      .Field("argument", &ClipEvent::argument)
      .Field("text", &ClipEvent::text);
}

void AnimationClip::Reflect(TypeBuilder<AnimationClip>& t) {
  t.Field("description", &AnimationClip::description)
      .Field("length", &AnimationClip::length)
      .Field("wrapMode", &AnimationClip::wrapMode)
      .Field("channels", &AnimationClip::channels)
      .Field("events", &AnimationClip::events);
}

glm::vec3 ClipChannel::Evaluate(float time) const {
  glm::vec3 value(0.0f);
  if (!keys.empty()) {
    // Finds the first key strictly later than time, so a time right on a key starts from that key.
    // Where two keys share a time, the later one in the list takes over there, which makes a jump.
    auto next = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const ClipKey& k) { return t < k.time; });
    if (next == keys.begin()) {
      // Before the first key its value holds; nothing is extrapolated.
      value = next->value;
    } else if (next == keys.end()) {
      value = keys.back().value;
    } else {
      const ClipKey& before = *(next - 1);
      const float span = next->time - before.time;
      // With keys of value 0 at 0 s and 10 at 0.5 s, time 0.2 gives a weight of 0.4 and a value of
      // 4.
      value = glm::mix(before.value, next->value, span > 0.0f ? (time - before.time) / span : 1.0f);
    }
  } else if (property == ChannelProperty::Scale) {
    // Scale is a factor, so no keys must mean 1, not 0, or the part would vanish. A sine of
    // amplitude 0.1 then swings it between 0.9 and 1.1.
    value = glm::vec3(1.0f);
  }
  if (sine.amplitude != glm::vec3(0.0f)) {
    // Phase counts in cycles: at time 0 a phase of 0.25 gives sin(pi/2) = 1, so the motion starts
    // at its peak.
    const float wave = std::sin(glm::two_pi<float>() * (sine.frequency * time + sine.phase));
    value += sine.amplitude * (wave * std::exp(-sine.decay * time));
  }
  return value;
}

namespace {

void Check(const AnimationClip& clip, const std::string& assetPath) {
  // Written as a negated comparison so that a NaN length is refused too.
  if (!(clip.length > 0.0f)) throw ContentError(assetPath, "/length", "expected a length above 0 seconds");
  for (size_t c = 0; c < clip.channels.size(); ++c) {
    const auto& keys = clip.channels[c].keys;
    for (size_t k = 1; k < keys.size(); ++k) {
      // Equal times pass, which lets a clip hold a sudden step.
      if (keys[k].time < keys[k - 1].time) {
        throw ContentError(assetPath, "/channels/" + std::to_string(c) + "/keys/" + std::to_string(k) + "/time",
                           "expected keys in time order");
      }
    }
  }
  for (size_t e = 0; e < clip.events.size(); ++e) {
    const ClipEvent& event = clip.events[e];
    const std::string at = "/events/" + std::to_string(e);
    // Both ends are allowed: in a clip of length 1, events at 0 and at 1 are valid.
    if (event.time < 0.0f || event.time > clip.length) {
      throw ContentError(assetPath, at + "/time", "expected a time within the clip's length");
    }
    if (event.operation.empty()) throw ContentError(assetPath, at + "/operation", "expected an operation name");
  }
}

}  // namespace

void RegisterAnimationClipLoader() {
  Assets::RegisterLoader(typeid(AnimationClip), [](const std::filesystem::path& file, const std::string& assetPath) {
    std::ifstream in(file);
    if (!in) throw ContentError(assetPath, "", "expected a readable clip file");
    // The false turns parse exceptions off; malformed text comes back as a discarded value and is
    // reported below with the asset's path.
    Json doc = Json::parse(in, nullptr, false);
    if (doc.is_discarded()) throw ContentError(assetPath, "", "expected well-formed JSON");
    auto clip = std::make_shared<AnimationClip>();
    LoadContext ctx(assetPath);
    ReadFields(TypeRegistry::Get().Register<AnimationClip>(), clip.get(), doc, ctx, "", {"name"});
    Check(*clip, assetPath);
    // Sorting waits until after Check so that the event indices in its errors match the file. The
    // stable sort keeps events of equal time in the order they were written.
    std::stable_sort(clip->events.begin(), clip->events.end(),
                     [](const ClipEvent& a, const ClipEvent& b) { return a.time < b.time; });
    // A missing or non-string name falls back to the file name without its extension, so
    // "clips/door.json" becomes "door".
    clip->name = doc.contains("name") && doc["name"].is_string() ? doc["name"].get<std::string>()
                                                                 : std::filesystem::path(assetPath).stem().string();
    return std::shared_ptr<Asset>(clip);
  });
}
