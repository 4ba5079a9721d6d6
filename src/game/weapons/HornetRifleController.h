#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

class Material;

// The showcase rifle's interchangeable parts.
struct RifleParts {
  Ref<Entity> optical;
  Ref<Entity> pod;
  Ref<Entity> laser;
  Ref<Entity> butt_stock;
  Ref<Entity> magazine;
  Ref<Entity> sniper_barrel;

  static void Reflect(TypeBuilder<RifleParts>& t);
};

// One configuration of the showcase rifle: which parts show, and where the barrel sits.
struct RifleConfig {
  std::string name;
  bool optical = true;
  bool pod = true;
  bool laser = true;
  bool butt_stock = true;
  bool magazine = true;
  bool sniper_barrel = true;
  float sniper_barrel_pos = 4.0f;  // along the model's forward axis

  static void Reflect(TypeBuilder<RifleConfig>& t);
};

// On the showcase rifle: switches its parts by configuration and paints every renderer
// of the model with one of its colour variants.
class HornetRifleController : public Component {
 public:
  RifleParts m_parts;
  std::vector<RifleConfig> m_configs;
  std::vector<std::shared_ptr<Material>> m_materials;
  int32_t m_colorID = 0;

  static void Reflect(TypeBuilder<HornetRifleController>& t);
  void Start() override;

  // Out-of-range ids change nothing.
  void ApplySetting(int32_t id);
  void SetMaterial(int32_t id);
};
