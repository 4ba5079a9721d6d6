/*
 * Builds the rifle's buttons from data: Start picks the configurations or the colours by m_config
 * and spawns one button per entry under this entity, and AddListener gives each its label and
 * click action. The entry's index is what ties a button to the controller, so reordering the
 * controller's lists afterwards changes what the buttons do.
 */
#include "game/weapons/UI_hornetRifle.h"

#include <string>

#include "engine/core/Entity.h"
#include "engine/core/FieldCodecs.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/weapons/HornetRifleController.h"

namespace {

// "Rifle_Black" is labelled "Black"; a name without an underscore is shown whole.
std::string ColourLabel(const std::string& materialName) {
  const size_t first = materialName.find('_');
  if (first == std::string::npos) return materialName;
  // With a second underscore only the middle piece is kept: in "Rifle_Black_Matte" the underscores
  // are at 5 and 11, so 11 - 5 - 1 = 5 characters give "Black".
  const size_t second = materialName.find('_', first + 1);
  return materialName.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

}  // namespace

void UI_hornetRifle::Reflect(TypeBuilder<UI_hornetRifle>& t) {
  t.Field("m_HornetCtrl", &UI_hornetRifle::m_HornetCtrl)
      .Field("m_buttonRef", &UI_hornetRifle::m_buttonRef)
      .Field("m_config", &UI_hornetRifle::m_config);
}

void UI_hornetRifle::Start() {
  if (!m_HornetCtrl || !m_buttonRef) return;
  const size_t count = m_config ? m_HornetCtrl->m_configs.size() : m_HornetCtrl->m_materials.size();
  for (size_t i = 0; i < count; ++i) {
    Entity* copy = Instantiate(*m_buttonRef, &entity());
    if (!copy) continue;
    // A template kept inactive would otherwise give hidden buttons.
    copy->SetActive(true);
    if (Button* button = copy->Get<Button>()) AddListener(*button, static_cast<int32_t>(i));
  }
}

void UI_hornetRifle::AddListener(Button& b, int32_t value) {
  Ref<HornetRifleController> rifle = m_HornetCtrl;
  std::string label;
  if (m_config) {
    // The reference and the index are captured by value, so the handler does not depend on this
    // component; the reference is tested at each click.
    b.onClick.AddListener([rifle, value] {
      if (rifle) rifle->ApplySetting(value);
    });
    if (rifle && value >= 0 && value < static_cast<int32_t>(rifle->m_configs.size())) label = rifle->m_configs[value].name;
  } else {
    b.onClick.AddListener([rifle, value] {
      if (rifle) rifle->SetMaterial(value);
    });
    if (rifle && value >= 0 && value < static_cast<int32_t>(rifle->m_materials.size()) && rifle->m_materials[value]) {
      label = ColourLabel(rifle->m_materials[value]->name);
    }
  }
  if (Text* text = b.entity().GetInChildren<Text>(true)) text->SetText(label);
}
