/*
 * Converts particle settings between JSON and typed values, and samples keyed curves and
 * gradients. The Read codecs accept several short forms and report bad input with the path of the
 * offending value; the Write codecs emit a form that Read takes back. Curves and gradients share
 * one key reader and one interpolator, and the interpolator depends on the time order the reader
 * checks.
 */
#include "engine/render/particles/ParticleModules.h"

#include <algorithm>

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
  t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

void ParticleShape::Reflect(TypeBuilder<ParticleShape>& t) {
  t.Field("type", &ParticleShape::type).Field("radius", &ParticleShape::radius).Field("angle", &ParticleShape::angle);
}

namespace {

// Index of the first key after t, for keys sorted by time.
template <class Key>
size_t KeyAfter(const std::vector<Key>& keys, float t) {
  // A key at exactly t counts as already passed, so among keys with equal times the last one
  // starts the next segment. Times 0, 0.5, 0.5, 1 with t = 0.5 give index 3.
  return static_cast<size_t>(
      std::upper_bound(keys.begin(), keys.end(), t, [](float at, const Key& k) { return at < k.time; }) - keys.begin());
}

// Needs at least one key; both Evaluate methods return early without any. Outside the keyed range
// the nearest end value holds. Between keys (0.2, 1) and (0.6, 3), t = 0.3 gives f = 0.25 and the
// value 1.5.
template <class Key, class Value, class Get>
Value Interpolate(const std::vector<Key>& keys, float t, Get value) {
  const size_t next = KeyAfter(keys, t);
  if (next == 0) return value(keys.front());
  if (next == keys.size()) return value(keys.back());
  const Key& a = keys[next - 1];
  const Key& b = keys[next];
  const float span = b.time - a.time;
  const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
  return value(a) + (value(b) - value(a)) * f;
}

template <class Key>
void ReadKeys(const Json& v, std::vector<Key>& out, LoadContext& ctx, const std::string& path) {
  if (!v.is_array()) ctx.Fail(path, reflection_detail::Expected("an array of [time, value] keys", v));
  out.clear();
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string at = path + "/" + std::to_string(i);
    if (!v[i].is_array() || v[i].size() != 2) ctx.Fail(at, "expected a key [time, value]");
    Key key{};
    FieldCodec<float>::Read(v[i][0], key.time, ctx, at + "/0");
    // The member name picks the codec at compile time: gradient keys have a color, curve keys a
    // value.
    if constexpr (requires { key.color; }) {
      FieldCodec<glm::vec4>::Read(v[i][1], key.color, ctx, at + "/1");
    } else {
      FieldCodec<float>::Read(v[i][1], key.value, ctx, at + "/1");
    }
    // Equal times pass, which lets content write a sudden step; a falling time would break the
    // binary search in KeyAfter.
    if (!out.empty() && key.time < out.back().time) ctx.Fail(at + "/0", "expected keys in rising time order");
    out.push_back(key);
  }
}

}  // namespace

float FloatCurve::Evaluate(float t, float fallback) const {
  if (keys.empty()) return fallback;
  return Interpolate<Key, float>(keys, t, [](const Key& k) { return k.value; });
}

glm::vec4 ColorGradient::Evaluate(float t) const {
  // Opaque white leaves a colour multiplied by it unchanged.
  if (keys.empty()) return glm::vec4(1.0f);
  return Interpolate<Key, glm::vec4>(keys, t, [](const Key& k) { return k.color; });
}

void FieldCodec<FloatRange>::Read(const Json& v, FloatRange& out, LoadContext& ctx, const std::string& path) {
  // A lone number sets both ends, so Lerp has no spread and Write gives back a single number.
  if (v.is_number()) {
    FieldCodec<float>::Read(v, out.min, ctx, path);
    out.max = out.min;
  } else if (v.is_array() && v.size() == 2) {
    FieldCodec<float>::Read(v[0], out.min, ctx, path + "/0");
    FieldCodec<float>::Read(v[1], out.max, ctx, path + "/1");
  } else if (v.is_object() && v.size() == 2 && v.contains("min") && v.contains("max")) {
    FieldCodec<float>::Read(v["min"], out.min, ctx, path + "/min");
    FieldCodec<float>::Read(v["max"], out.max, ctx, path + "/max");
  } else {
    ctx.Fail(path, "expected a number, [min, max] or {\"min\": a, \"max\": b}");
  }
}

Json FieldCodec<FloatRange>::Write(const FloatRange& v) {
  if (v.min == v.max) return v.min;
  return Json::array({v.min, v.max});
}

void FieldCodec<ColorRange>::Read(const Json& v, ColorRange& out, LoadContext& ctx, const std::string& path) {
  if (v.is_object()) {
    if (v.size() != 2 || !v.contains("min") || !v.contains("max")) {
      ctx.Fail(path, "expected a colour or {\"min\": colour, \"max\": colour}");
    }
    FieldCodec<glm::vec4>::Read(v["min"], out.min, ctx, path + "/min");
    FieldCodec<glm::vec4>::Read(v["max"], out.max, ctx, path + "/max");
    return;
  }
  FieldCodec<glm::vec4>::Read(v, out.min, ctx, path);
  out.max = out.min;
}

Json FieldCodec<ColorRange>::Write(const ColorRange& v) {
  if (v.min == v.max) return FieldCodec<glm::vec4>::Write(v.min);
  // Two colours go out as an object, the only two-colour form Read takes; anything else it hands
  // to the single-colour codec.
  return Json{{"min", FieldCodec<glm::vec4>::Write(v.min)}, {"max", FieldCodec<glm::vec4>::Write(v.max)}};
}

void FieldCodec<FloatCurve>::Read(const Json& v, FloatCurve& out, LoadContext& ctx, const std::string& path) {
  ReadKeys(v, out.keys, ctx, path);
}

Json FieldCodec<FloatCurve>::Write(const FloatCurve& v) {
  Json a = Json::array();
  for (const auto& k : v.keys) a.push_back(Json::array({k.time, k.value}));
  return a;
}

void FieldCodec<ColorGradient>::Read(const Json& v, ColorGradient& out, LoadContext& ctx, const std::string& path) {
  ReadKeys(v, out.keys, ctx, path);
}

Json FieldCodec<ColorGradient>::Write(const ColorGradient& v) {
  Json a = Json::array();
  for (const auto& k : v.keys) a.push_back(Json::array({k.time, FieldCodec<glm::vec4>::Write(k.color)}));
  return a;
}
