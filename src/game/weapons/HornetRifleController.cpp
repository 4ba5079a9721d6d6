/*
 * Changes the look of the showcase rifle in two independent ways: ApplySetting shows or hides
 * parts and places the barrel from one entry of m_configs, and SetMaterial puts one material on
 * the renderers. The chosen colour lives in m_colorID, which Start applies and ApplySetting
 * applies again, so changing the configuration keeps the colour.
 */
#include "game/weapons/HornetRifleController.h"

#include <algorithm>

#include "engine/core/Entity.h"
#include "engine/core/FieldCodecs.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace {

// Parts are optional: an unset reference is skipped.
void Show(const Ref<Entity>& part, bool shown) {
  if (part) part->SetActive(shown);
}

}  // namespace

void RifleParts::Reflect(TypeBuilder<RifleParts>& t) {
  t.Field("optical", &RifleParts::optical)
      .Field("pod", &RifleParts::pod)
      .Field("laser", &RifleParts::laser)
      .Field("butt_stock", &RifleParts::butt_stock)
      .Field("magazine", &RifleParts::magazine)
      .Field("sniper_barrel", &RifleParts::sniper_barrel);
}

void RifleConfig::Reflect(TypeBuilder<RifleConfig>& t) {
  t.Field("name", &RifleConfig::name)
      .Field("optical", &RifleConfig::optical)
      .Field("pod", &RifleConfig::pod)
      .Field("laser", &RifleConfig::laser)
      .Field("butt_stock", &RifleConfig::butt_stock)
      .Field("magazine", &RifleConfig::magazine)
      .Field("sniper_barrel", &RifleConfig::sniper_barrel)
      .Field("sniper_barrel_pos", &RifleConfig::sniper_barrel_pos, FieldRange{-100, 100});
}

void HornetRifleController::Reflect(TypeBuilder<HornetRifleController>& t) {
  t.Field("m_parts", &HornetRifleController::m_parts)
      .Field("m_configs", &HornetRifleController::m_configs)
      .Field("m_materials", &HornetRifleController::m_materials)
      .Field("m_colorID", &HornetRifleController::m_colorID)
      .Operation("ApplySetting", &HornetRifleController::ApplySetting)
      .Operation("SetMaterial", &HornetRifleController::SetMaterial);
}

// Only the colour is applied at start; the parts stay as the scene has them until ApplySetting is
// called.
void HornetRifleController::Start() { SetMaterial(m_colorID); }

void HornetRifleController::ApplySetting(int32_t id) {
  if (id < 0 || id >= static_cast<int32_t>(m_configs.size())) return;
  const RifleConfig& config = m_configs[id];
  Show(m_parts.optical, config.optical);
  Show(m_parts.sniper_barrel, config.sniper_barrel);
  Show(m_parts.pod, config.pod);
  Show(m_parts.laser, config.laser);
  Show(m_parts.butt_stock, config.butt_stock);
  Show(m_parts.magazine, config.magazine);
  if (m_parts.sniper_barrel) {
    Transform& barrel = m_parts.sniper_barrel->transform();
    // Only z is replaced: from a local position of (1, 2, 0), the default setting of 4 puts the
    // barrel at (1, 2, 4).
    const glm::vec3 at = barrel.LocalPosition();
    barrel.SetLocalPosition({at.x, at.y, config.sniper_barrel_pos});
  }
  SetMaterial(m_colorID);
}

// Hidden parts are painted too, so a part shown later wears the chosen colour.
void HornetRifleController::SetMaterial(int32_t id) {
  if (id < 0 || id >= static_cast<int32_t>(m_materials.size())) return;
  // Stored only after the range check, so a rejected id leaves the current colour alone.
  m_colorID = id;
  for (MeshRenderer* renderer : entity().GetAllInChildren<MeshRenderer>(true)) {
    // A renderer that reports no materials still gets one in slot 0.
    for (int slot = 0; slot < std::max(1, renderer->materialCount()); ++slot) renderer->SetMaterial(slot, m_materials[id]);
  }
}
