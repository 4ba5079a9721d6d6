#pragma once

#include <array>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

enum class LightType { Directional, Point };

template <>
struct EnumNames<LightType> {
  static constexpr std::array<std::pair<LightType, const char*>, 2> names{
      {{LightType::Directional, "directional"}, {LightType::Point, "point"}}};
};

// A light for lit materials. Directional lights shine along their entity's
// forward (-Z) axis, like the sun; the first enabled one is the sun. Point
// lights fall off to nothing at `range`; the nearest few to a camera count.
class Light : public Component {
 public:
  LightType lightType = LightType::Directional;  // "type" names the component in scene files
  glm::vec4 color{1.0f, 0.96f, 0.88f, 1.0f};
  float intensity = 1.0f;
  float range = 10.0f;

  static void Reflect(TypeBuilder<Light>& t);
  void OnEnable() override;
  void OnDisable() override;
};
