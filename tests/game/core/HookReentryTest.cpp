// Every lifecycle hook may change the world while the engine walks it: each case runs
// one action from one hook in one setting, then checks the action's effect and that
// the scenes still hang together over a further frame (ASan checks the memory).
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "game/core/Singleton.h"
#include "platform/TempFolder.h"

// The order of these values matters. Name uses them as indexes into its string tables, and
// AllCases counts up to OnDestroy, ReadSingleton and SceneChange as the last of each, so a value
// added behind those would get no cases.
enum class Hook { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy };
enum class Action { Create, DestroySelf, DestroyOther, DeactivateParent, LoadScene, ReadSingleton };
enum class Setting { OutsideFrame, InFrame, SceneChange };

// Global types, so that their names in scene files are their bare names.
class ReentryManager : public Singleton<ReentryManager> {};

// Runs the case's action once, from the case's hook.
class ReentryActor : public Component {
 public:
  // Static, because Awake and OnEnable run while the actor is being added or loaded, before a test
  // could set anything on the object itself.
  static inline Hook trigger = Hook::Awake;
  static inline Action action = Action::Create;
  static inline int acted = 0;
  // These references turn false once their entity is destroyed, which is how ExpectEffect sees the
  // outcome.
  static inline Ref<Entity> other;
  static inline Ref<Entity> spawned;

  static void Reflect(TypeBuilder<ReentryActor>&) {}

  void Awake() override { Maybe(Hook::Awake); }
  void OnEnable() override { Maybe(Hook::OnEnable); }
  void Start() override { Maybe(Hook::Start); }
  void FixedUpdate() override { Maybe(Hook::FixedUpdate); }
  void Update() override { Maybe(Hook::Update); }
  void LateUpdate() override { Maybe(Hook::LateUpdate); }
  void OnDisable() override { Maybe(Hook::OnDisable); }
  void OnDestroy() override { Maybe(Hook::OnDestroy); }

 private:
  void Maybe(Hook hook) {
    // acted goes up just when the hook matches, and it goes on counting after the action has run.
    // The test's check for exactly 1 therefore fails both when the hook was missed and when it ran
    // twice.
    if (hook != trigger || acted++ > 0) return;
    switch (action) {
      case Action::Create: spawned = CreateEntity("spawned"); break;
      case Action::DestroySelf: Destroy(&entity()); break;
      case Action::DestroyOther: Destroy(other.Get()); break;
      // Needs a parent, which the actor has in both set-ups: Arm and the scene "armed" place it
      // under a rig.
      case Action::DeactivateParent: entity().parent()->SetActive(false); break;
      case Action::LoadScene: SceneManager::LoadScene("next"); break;
      case Action::ReadSingleton: ReentryManager::Instance(); break;
    }
  }
};

// Runs a step of the case from inside a frame.
class ReentryFrameHook : public Component {
 public:
  static inline std::function<void()> onUpdate;
  void Update() override {
    // The step is taken out of the static before it runs, so it happens once even though the hook
    // object is still updated in the later frame.
    if (auto run = std::exchange(onUpdate, nullptr)) run();
  }
};

namespace {

struct ReentryCase {
  Hook hook;
  Action action;
  Setting setting;
};

// Start, LoadScene and InFrame give "Start_LoadScene_InFrame". Letters, digits and underscores are
// what GoogleTest accepts in such names.
std::string Name(const ReentryCase& c) {
  static const char* hooks[] = {"Awake",  "OnEnable",   "Start",     "FixedUpdate",
                                "Update", "LateUpdate", "OnDisable", "OnDestroy"};
  static const char* actions[] = {"Create",           "DestroySelf", "DestroyOther",
                                  "DeactivateParent", "LoadScene",   "ReadSingleton"};
  static const char* settings[] = {"OutsideFrame", "InFrame", "SceneChange"};
  return std::string(hooks[static_cast<int>(c.hook)]) + "_" + actions[static_cast<int>(c.action)] + "_" +
         settings[static_cast<int>(c.setting)];
}

bool RunsIn(Hook hook, Setting setting) {
  // These four hooks run as part of a frame, so they are paired with InFrame alone. The other four
  // go with all three settings. With six actions that makes 48 cases in a frame and 24 in each
  // other setting, 96 in all.
  const bool ticking =
      hook == Hook::Start || hook == Hook::FixedUpdate || hook == Hook::Update || hook == Hook::LateUpdate;
  return setting == Setting::InFrame || !ticking;
}

std::vector<ReentryCase> AllCases() {
  std::vector<ReentryCase> cases;
  for (int s = 0; s <= static_cast<int>(Setting::SceneChange); ++s) {
    for (int h = 0; h <= static_cast<int>(Hook::OnDestroy); ++h) {
      for (int a = 0; a <= static_cast<int>(Action::ReadSingleton); ++a) {
        if (RunsIn(static_cast<Hook>(h), static_cast<Setting>(s))) {
          cases.push_back({static_cast<Hook>(h), static_cast<Action>(a), static_cast<Setting>(s)});
        }
      }
    }
  }
  return cases;
}

// An assets folder with an empty scene "next" and a scene "armed" whose rig holds an actor.
std::filesystem::path WriteAssets(const std::filesystem::path& root) {
  std::filesystem::create_directories(root / "scenes");
  // Each stream is a temporary that closes at the end of its statement, so the text is on disk
  // before an engine reads it.
  std::ofstream(root / "scenes" / "next.json") << R"({"name": "next", "entities": []})";
  std::ofstream(root / "scenes" / "armed.json") << R"({"name": "armed", "entities": [
    {"name": "rig", "children": [{"name": "actor", "components": [{"type": "ReentryActor"}]}]}]})";
  return root;
}

Engine::Options EngineOn(std::filesystem::path assetsRoot) {
  Engine::Options options;
  options.assetsRoot = std::move(assetsRoot);
  return options;
}

class HookReentry : public ::testing::TestWithParam<ReentryCase> {
 protected:
  // assets is declared before engine, so the folder exists and the scenes are written by the time
  // the engine gets its root.
  HookReentry() : engine(EngineOn(WriteAssets(assets.Path()))) {
    // Lets the scene "armed" create the actor from its type name.
    TypeRegistry::Get().Register<ReentryActor>();
    ReentryActor::trigger = GetParam().hook;
    ReentryActor::action = GetParam().action;
    // The static fields outlast a case, so what the one before left behind is cleared here.
    ReentryActor::acted = 0;
    ReentryActor::spawned.Reset();
    // With the fixed step as long as the frame, one Step is meant to give one FixedUpdate, as the
    // check on acted requires.
    Time::SetFixedDeltaTime(kDelta);
    Entity* other = CreateEntity("other");
    // Without this a scene change would destroy the entity by itself, and the DestroyOther check
    // would pass with no action taken.
    DontDestroyOnLoad(other);
    ReentryActor::other = other;
  }
  // A step that never ran would still hold a pointer to this fixture.
  ~HookReentry() override { ReentryFrameHook::onUpdate = nullptr; }

  // Adds the actor on a child of a rig in the active scene (null if its hooks destroyed it).
  ReentryActor* Arm() {
    rig = CreateEntity("rig");
    // Add runs Awake and OnEnable before it returns, so for those hooks the action is already done
    // here.
    return CreateEntity("actor", rig.Get())->Add<ReentryActor>();
  }
  void InFrame(std::function<void()> step) {
    CreateEntity("frame hook")->Add<ReentryFrameHook>();
    ReentryFrameHook::onUpdate = std::move(step);
    engine.Step(kDelta);
  }

  // Makes the case's hook run in the case's setting.
  void Run() {
    const ReentryCase c = GetParam();
    const bool waking = c.hook == Hook::Awake || c.hook == Hook::OnEnable;
    switch (c.setting) {
      case Setting::OutsideFrame:
        if (waking) {
          actor = Arm();
        } else {
          actor = Arm();
          // Outside a frame the hooks left over are OnDisable and OnDestroy, which destroying the
          // actor sets off.
          Destroy(&actor->entity());
        }
        break;
      case Setting::InFrame:
        if (waking) {
          // Adds the actor from within another component's Update, so it wakes while the engine is
          // walking the scene.
          InFrame([this] { actor = Arm(); });
        } else if (c.hook == Hook::OnDisable || c.hook == Hook::OnDestroy) {
          actor = Arm();
          InFrame([this] { Destroy(&actor->entity()); });
        } else {
          actor = Arm();
          // Start, FixedUpdate, Update and LateUpdate need no extra step: a plain frame reaches
          // them.
          engine.Step(kDelta);
        }
        break;
      case Setting::SceneChange:
        if (waking) {
          // Loading wakes the actor in the middle of the scene change. The rig is then looked up
          // by name even if inactive, since DeactivateParent may have switched it off already.
          ASSERT_TRUE(SceneManager::LoadScene("armed"));
          rig = FindEvenInactive("rig");
        } else {
          actor = Arm();
          // Leaving the scene destroys the actor, which runs its OnDisable and OnDestroy during
          // the change.
          ASSERT_TRUE(SceneManager::LoadScene("next"));
        }
        break;
    }
  }

  void ExpectEffect() {
    switch (GetParam().action) {
      case Action::Create: EXPECT_TRUE(ReentryActor::spawned); break;
      case Action::DestroySelf: EXPECT_TRUE(FindObjectsOfType<ReentryActor>(true).empty()); break;
      case Action::DestroyOther: EXPECT_FALSE(ReentryActor::other); break;
      // A rig that is gone also passes, as the scene change may have taken it away together with
      // its scene.
      case Action::DeactivateParent: EXPECT_TRUE(!rig || !rig->activeSelf()); break;
      case Action::LoadScene: EXPECT_EQ(SceneManager::GetActiveScene().name, "next"); break;
      // Instance() has to create the manager on demand, and exactly one may exist afterwards.
      case Action::ReadSingleton: EXPECT_EQ(FindObjectsOfType<ReentryManager>().size(), 1u); break;
    }
  }

  static Entity* FindEvenInactive(std::string_view name) {
    Entity* found = nullptr;
    ForEachLoadedEntity([&](Entity& e) {
      // The walk visits every loaded entity, so the test on found keeps the first match.
      if (!found && e.name == name) found = &e;
    });
    return found;
  }

  // Every entity the scenes hold is live and owns its components.
  static void ExpectScenesWhole() {
    for (Scene* scene : SceneManager::LoadedScenes()) {
      for (auto& e : scene->entities()) {
        EXPECT_TRUE(e->IsAlive());
        // Checks the links in both directions: an entity listed by a scene must name that scene,
        // and a component must name the entity that holds it.
        EXPECT_EQ(&e->scene(), scene);
        for (auto& component : e->components()) EXPECT_EQ(&component->entity(), e.get());
      }
    }
  }

  static constexpr float kDelta = 0.02f;
  platform::testing::TempFolder assets;
  LogCapture log;
  Engine engine;
  Ref<Entity> rig;
  Ref<ReentryActor> actor;
};

TEST_P(HookReentry, TheActionTakesEffectAndTheScenesStayWhole) {
  Run();
  // Checked before the further frame, because a hook such as Update runs again there and raises
  // acted to 2.
  EXPECT_EQ(ReentryActor::acted, 1);
  ExpectEffect();
  engine.Step(kDelta);
  ExpectScenesWhole();
  for (const auto& line : log.Lines()) EXPECT_NE(line.level, LogLevel::Error) << line.text;
}

INSTANTIATE_TEST_SUITE_P(EveryHookActionAndSetting, HookReentry, ::testing::ValuesIn(AllCases()),
                         [](const auto& info) { return Name(info.param); });

}  // namespace
