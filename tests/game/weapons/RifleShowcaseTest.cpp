/*
 * Exercises a rifle display whose parts and colour can be changed, first by calling
 * HornetRifleController directly and then through the button rows that UI_hornetRifle builds. A
 * configuration decides which parts show and how far out the barrel sits; a colour is one material
 * shared by the parts. The tests check that the two choices do not disturb each other, that bad
 * indices are ignored, and that a button press reaches the rifle.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/all/EngineTypes.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/CoreFixture.h"
#include "game/weapons/HornetRifleController.h"
#include "game/weapons/UI_hornetRifle.h"

namespace {

// A rifle of six parts with a renderer each (a hidden one among them), two configurations
// and three colours.
class RifleShowcase : public CoreFixture {
 protected:
  RifleShowcase() {
    RegisterEngineTypes();
    Entity* model = CreateEntity("Rifle");
    rifle = model->Add<HornetRifleController>();
    // Pointers to the reference fields themselves, so the loop can fill them inside m_parts.
    Ref<Entity>* parts[] = {&rifle->m_parts.optical,    &rifle->m_parts.pod,      &rifle->m_parts.laser,
                            &rifle->m_parts.butt_stock, &rifle->m_parts.magazine, &rifle->m_parts.sniper_barrel};
    for (Ref<Entity>* part : parts) {
      Entity* e = CreateEntity("Part", model);
      e->Add<MeshRenderer>();
      *part = e;
    }
    // One part starts hidden, so the paint checks also cover a renderer on an inactive entity.
    rifle->m_parts.laser->SetActive(false);
    // X and Y are non-zero so that a test can see them survive: applying "Bare" must turn (0.1,
    // 0.2, 4.0) into (0.1, 0.2, 2.5).
    rifle->m_parts.sniper_barrel->transform().SetLocalPosition({0.1f, 0.2f, 4.0f});
    RifleConfig bare;
    bare.name = "Bare";
    bare.optical = bare.pod = bare.laser = false;
    bare.sniper_barrel_pos = 2.5f;
    // Only the name is set; the part flags keep their defaults, which show all six parts.
    RifleConfig full;
    full.name = "Full Kit";
    rifle->m_configs = {bare, full};
    for (const char* name : {"Rifle_Black", "Rifle_Desert_Tan", "Walnut"}) {
      auto material = std::make_shared<Material>();
      material->name = name;
      rifle->m_materials.push_back(material);
    }
  }
  void Frame() { engine.Step(1.0f / 60.0f, false); }
  // The order matches the parts array in the constructor: optical, pod, laser, stock, magazine,
  // barrel.
  std::vector<bool> Shown() const {
    const RifleParts& p = rifle->m_parts;
    return {p.optical->activeSelf(),  p.pod->activeSelf(),      p.laser->activeSelf(),
            p.butt_stock->activeSelf(), p.magazine->activeSelf(), p.sniper_barrel->activeSelf()};
  }
  bool AllPainted(int id) const {
    // Passing true includes inactive parts, so a hidden part left in the old colour fails the
    // check. Materials are compared as shared objects, not by name.
    for (MeshRenderer* r : rifle->entity().GetAllInChildren<MeshRenderer>(true)) {
      if (r->material() != rifle->m_materials[id]) return false;
    }
    return true;
  }
  // A button row of the template (a button with a caption child), after its first frame.
  UI_hornetRifle& Row(bool configs) {
    auto* row = CreateEntity(configs ? "Configurations" : "Colours")->Add<UI_hornetRifle>();
    // The row's rifle, kind and button template must be set before the frame below, because the
    // buttons are built then.
    row->m_HornetCtrl = rifle;
    row->m_config = configs;
    row->m_buttonRef = std::make_shared<Prefab>();
    // The template is inactive, so the copies appear only if the row activates them.
    row->m_buttonRef->root = Json::parse(R"({"name": "Choice", "active": false,
        "components": [{"type": "Button"}], "children": [{"name": "Caption", "components": [{"type": "Text"}]}]})");
    Frame();
    return *row;
  }
  static std::vector<std::string> Labels(const UI_hornetRifle& row) {
    std::vector<std::string> labels;
    for (Entity* b : row.entity().children()) labels.push_back(b->GetInChildren<Text>()->text);
    return labels;
  }

  HornetRifleController* rifle = nullptr;
};

TEST_F(RifleShowcase, AConfigurationSwitchesThePartsMovesTheBarrelAndKeepsTheColour) {
  Frame();
  EXPECT_TRUE(AllPainted(0));  // the first frame paints the colour in use
  // A colour other than the first is chosen before the configurations change, so a reset to colour
  // 0 would show.
  rifle->SetMaterial(2);
  rifle->ApplySetting(0);
  // "Bare" turns off the first three parts and leaves stock, magazine and barrel on.
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, true, true}));
  EXPECT_EQ(rifle->m_parts.sniper_barrel->transform().LocalPosition(), glm::vec3(0.1f, 0.2f, 2.5f));
  EXPECT_TRUE(AllPainted(2));
  rifle->ApplySetting(1);
  EXPECT_EQ(Shown(), std::vector<bool>(6, true));
  EXPECT_TRUE(AllPainted(2));
}

TEST_F(RifleShowcase, OutOfRangeChoicesChangeNothing) {
  Frame();
  rifle->ApplySetting(0);
  rifle->SetMaterial(1);
  // Two configurations make 0 and 1 valid, so 2 is the first index past the end; for the three
  // colours it is 3.
  for (int id : {-1, 2, 99}) rifle->ApplySetting(id);
  for (int id : {-1, 3}) rifle->SetMaterial(id);
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, true, true}));
  EXPECT_EQ(rifle->m_colorID, 1);
  EXPECT_TRUE(AllPainted(1));
}

TEST_F(RifleShowcase, RowsGetOneLabelledButtonPerChoiceWiredToTheRifle) {
  UI_hornetRifle& configs = Row(true);
  UI_hornetRifle& colours = Row(false);
  EXPECT_EQ(Labels(configs), (std::vector<std::string>{"Bare", "Full Kit"}));
  // The label is the piece between the first two underscores, or what follows a single one:
  // "Rifle_Desert_Tan" gives "Desert" and "Rifle_Black" gives "Black". A name with no underscore,
  // such as "Walnut", is kept whole.
  EXPECT_EQ(Labels(colours), (std::vector<std::string>{"Black", "Desert", "Walnut"}));
  for (Entity* b : configs.entity().children()) EXPECT_TRUE(b->activeSelf());

  // Child order follows the choice order, so child 1 is "Desert" and sets colour 1. The
  // configuration pressed next is child 0, "Bare", and must leave that colour in place.
  colours.entity().children()[1]->Get<Button>()->onClick.Invoke();
  configs.entity().children()[0]->Get<Button>()->onClick.Invoke();
  EXPECT_EQ(rifle->m_colorID, 1);
  EXPECT_TRUE(AllPainted(1));
  EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false, true, true, true}));
}

}  // namespace
