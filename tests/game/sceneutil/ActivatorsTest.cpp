/*
 * Checks when two components act on other entities: EnableDisableGos flips the active flags of
 * listed entities, and InstantiateGos makes copies of templates. The tests bring on creation,
 * frames, enabling, disabling, destruction and a scene change by hand, because the moment chosen
 * in TargetFunction decides which of these has an effect. Results are read back from active flags,
 * either as a string of digits in child order or as a count of live copies.
 */
#include "SceneUtilFixture.h"
#include "game/sceneutil/EnableDisableGos.h"
#include "game/sceneutil/InstantiateGos.h"

namespace {

// A switcher whose lists hold an inactive "On", three active "Off" entities, "Both"
// (in both lists, active) and absent entries.
Json Switcher(const char* moment) {
  // The name doubles as the id, so ref("on") in the lists below points at the child made by
  // child("on", false).
  auto child = [](const char* id, bool active) { return Json{{"id", id}, {"name", id}, {"active", active}}; };
  auto ref = [](const char* id) { return Json{{"ref", id}}; };
  return {{"name", "Switcher"},
          {"components",
           {{{"type", "EnableDisableGos"},
             {"TargetFunction", moment},
             {"EnableDisableObjs",
              {{"EnableGos", {ref("on"), nullptr, ref("both")}},
               {"DisableGos", {ref("off1"), ref("off2"), nullptr, ref("off3"), ref("both")}}}}}}},
          {"children",
           {child("on", false), child("off1", true), child("off2", true), child("off3", true), child("both", true)}}};
}

class Activators : public SceneUtilTest {
 protected:
  // One digit per child in template order: on, off1, off2, off3, both. It reads the child's own
  // flag, so the parent's state does not enter into it.
  static std::string States(Entity* switcher) {
    std::string states;
    for (Entity* child : switcher->children()) states += child->activeSelf() ? '1' : '0';
    return states;
  }
  // Restores the starting states by position: index 0 is "on" and goes inactive, the other four go
  // active. Reordering the children in Switcher would break this and both constants below.
  static void Reset(Entity* switcher) {
    for (size_t i = 0; i < switcher->children().size(); ++i) switcher->children()[i]->SetActive(i != 0);
  }
};

constexpr const char* kUntouched = "01111";
constexpr const char* kSwitched = "10000";  // "Both" ends inactive: deactivation runs second

TEST_F(Activators, EnableDisableGosActsAtItsMomentEveryTimeItComes) {
  struct Case {
    const char* moment;
    const char* afterCreation;
    const char* afterFirstFrame;
    const char* afterDisabling;  // states reset first
    const char* afterEnabling;   // states reset first
  };
  // Creating the switcher also enables its component, so "Enabled" has already acted at the first
  // check, and it acts again on re-enabling. "Created" and "FirstFrame" do not come back when the
  // component is switched off and on, which is why their last two columns stay untouched.
  for (const Case& c : {Case{"None", kUntouched, kUntouched, kUntouched, kUntouched},
                        Case{"Created", kSwitched, kSwitched, kUntouched, kUntouched},
                        Case{"FirstFrame", kUntouched, kSwitched, kUntouched, kUntouched},
                        Case{"Enabled", kSwitched, kSwitched, kUntouched, kSwitched},
                        Case{"Disabled", kUntouched, kUntouched, kSwitched, kUntouched}}) {
    SCOPED_TRACE(c.moment);
    Entity* switcher = Instantiate(*Template("prefabs/switcher.json", Switcher(c.moment)));
    auto* component = switcher->Get<EnableDisableGos>();
    EXPECT_EQ(States(switcher), c.afterCreation);
    Step();
    EXPECT_EQ(States(switcher), c.afterFirstFrame);
    // Without the reset, a row that had already switched would still read "10000" after disabling,
    // whether or not the component acted again.
    Reset(switcher);
    component->SetEnabled(false);
    EXPECT_EQ(States(switcher), c.afterDisabling);
    Reset(switcher);
    component->SetEnabled(true);
    EXPECT_EQ(States(switcher), c.afterEnabling);
    Destroy(switcher);
  }
}

TEST_F(Activators, InstantiateGosSpawnsActiveCopiesEachTimeButNotWhenItIsDestroyed) {
  auto crate = Template("prefabs/crate.json", {{"name", "Crate"}, {"active", false}});
  auto spawner = [&](const char* moment) {
    Entity* e = CreateEntity(std::string("Spawner ") + moment);
    // The spawner stays inactive while its list and moment are filled in, so the first enabling,
    // raised by SetActive(true) below, finds them set.
    e->SetActive(false);
    auto* spawn = e->Add<InstantiateGos>();
    // Two usable entries around an absent one: a single act adds two crates, and the gap must not
    // stop the second.
    spawn->GosToInstantiate = {crate, nullptr, crate};
    // The std::string makes this a comparison of text; two plain char pointers would compare
    // addresses.
    spawn->TargetFunction = moment == std::string("Enabled") ? TargetFunctions::Enabled : TargetFunctions::Disabled;
    e->SetActive(true);
    return spawn;
  };
  auto crates = [] {
    int active = 0;
    // The crate template is authored inactive, so a copy counts here only if the spawner activated
    // it.
    ForEachLoadedEntity([&](Entity& e) { active += e.name == "Crate" && e.activeSelf(); });
    return active;
  };

  InstantiateGos* onEnable = spawner("Enabled");
  EXPECT_EQ(crates(), 2);
  onEnable->SetEnabled(false);
  onEnable->SetEnabled(true);
  // Two crates from the activation plus two from the re-enabling; the disabling in between added
  // none.
  EXPECT_EQ(crates(), 4);

  InstantiateGos* onDisable = spawner("Disabled");
  onDisable->SetEnabled(false);
  // The four earlier crates are still there, so one disabling brings the count to 4 + 2 = 6.
  EXPECT_EQ(crates(), 6);
  // Enabled again so that the destruction meets a running component; the count must still stay at
  // 6.
  onDisable->SetEnabled(true);
  Destroy(&onDisable->entity());
  EXPECT_EQ(crates(), 6);
  spawner("Disabled");
  SceneManager::CreateScene("next");  // unloading disables it: no copies land in the next scene
  EXPECT_EQ(crates(), 0);
}

}  // namespace
