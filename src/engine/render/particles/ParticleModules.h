#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Reflection.h"

// A value picked at random between min and max for each particle.
// Content writes a number, [min, max] or {"min": a, "max": b}.
struct FloatRange {
  float min = 0.0f;
  float max = 0.0f;
  float Lerp(float t) const { return min + (max - min) * t; }
};

// A colour picked between two colours for each particle.
// Content writes one colour or {"min": colour, "max": colour}.
struct ColorRange {
  glm::vec4 min{1.0f};
  glm::vec4 max{1.0f};
  glm::vec4 Lerp(float t) const { return min + (max - min) * t; }
};

// `count` particles at `time` seconds into each cycle.
struct ParticleBurst {
  float time = 0.0f;
  int count = 10;
  static void Reflect(TypeBuilder<ParticleBurst>& t);
};

enum class ParticleShapeType { Point, Sphere, Cone };
template <>
struct EnumNames<ParticleShapeType> {
  static constexpr std::pair<ParticleShapeType, const char*> names[] = {
      {ParticleShapeType::Point, "point"}, {ParticleShapeType::Sphere, "sphere"}, {ParticleShapeType::Cone, "cone"}};
};

// Where particles start and which way they fly. Point: from the origin in any
// direction. Sphere: inside `radius`, outward. Cone: from a disc of `radius`
// along the entity's forward (-Z), spread within `angle` degrees.
struct ParticleShape {
  ParticleShapeType type = ParticleShapeType::Cone;
  float radius = 0.0f;
  float angle = 25.0f;
  static void Reflect(TypeBuilder<ParticleShape>& t);
};

// A piecewise-linear curve over [0, 1]: [[t, value], ...] in content.
struct FloatCurve {
  struct Key {
    float time;
    float value;
  };
  std::vector<Key> keys;
  float Evaluate(float t, float fallback = 1.0f) const;
};

// A piecewise-linear colour gradient over [0, 1]: [[t, colour], ...] in content.
struct ColorGradient {
  struct Key {
    float time;
    glm::vec4 color;
  };
  std::vector<Key> keys;
  glm::vec4 Evaluate(float t) const;
};

template <>
struct FieldCodec<FloatRange> {
  static const char* TypeLabel() { return "number or range"; }
  static void Read(const Json& v, FloatRange& out, LoadContext& ctx, const std::string& path);
  static Json Write(const FloatRange& v);
};

template <>
struct FieldCodec<ColorRange> {
  static const char* TypeLabel() { return "colour or colour range"; }
  static void Read(const Json& v, ColorRange& out, LoadContext& ctx, const std::string& path);
  static Json Write(const ColorRange& v);
};

template <>
struct FieldCodec<FloatCurve> {
  static const char* TypeLabel() { return "curve"; }
  static void Read(const Json& v, FloatCurve& out, LoadContext& ctx, const std::string& path);
  static Json Write(const FloatCurve& v);
};

template <>
struct FieldCodec<ColorGradient> {
  static const char* TypeLabel() { return "gradient"; }
  static void Read(const Json& v, ColorGradient& out, LoadContext& ctx, const std::string& path);
  static Json Write(const ColorGradient& v);
};
