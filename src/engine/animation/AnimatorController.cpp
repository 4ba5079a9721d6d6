/*
 * Turns a controller's JSON into a state machine whose names are checked and replaced by indices.
 * The loader parses the file, fills the records through their reflected fields, then calls
 * Resolve, which throws at the first bad entry. Animators index their arrays with the results and
 * do not check them again, so a controller built in code needs Resolve before it is played.
 */
#include "engine/animation/AnimatorController.h"

#include <fstream>

#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"

void AnimatorParameter::Reflect(TypeBuilder<AnimatorParameter>& t) {
  t.Field("name", &AnimatorParameter::name)
      .Field("type", &AnimatorParameter::type)
      .Field("defaultValue", &AnimatorParameter::defaultValue)
      .Field("defaultFloat", &AnimatorParameter::defaultFloat)
      .Field("defaultBool", &AnimatorParameter::defaultBool);
}

// A value missing from the name table gives "?", so callers can put the result straight into a
// message.
const char* ParameterTypeName(AnimatorParameterType type) {
  for (const auto& [value, name] : EnumNames<AnimatorParameterType>::names) {
    if (value == type) return name;
  }
  return "?";
}

void AnimatorState::Reflect(TypeBuilder<AnimatorState>& t) {
  t.Field("name", &AnimatorState::name)
      .Field("clip", &AnimatorState::clip)
      .Field("speed", &AnimatorState::speed)
      .Field("loop", &AnimatorState::loop)
      .Field("behaviours", &AnimatorState::behaviours);
}

// parameterIndex is left out of the fields: files give the name, and Resolve works out the index.
void AnimatorCondition::Reflect(TypeBuilder<AnimatorCondition>& t) {
  t.Field("parameter", &AnimatorCondition::parameter)
      .Field("mode", &AnimatorCondition::mode)
      .Field("threshold", &AnimatorCondition::threshold);
}

// The two indices are left out here as well; they depend on the order of the states and are filled
// by Resolve.
void AnimatorTransition::Reflect(TypeBuilder<AnimatorTransition>& t) {
  t.Field("from", &AnimatorTransition::from)
      .Field("to", &AnimatorTransition::to)
      .Field("conditions", &AnimatorTransition::conditions)
      .Field("duration", &AnimatorTransition::duration)
      .Field("hasExitTime", &AnimatorTransition::hasExitTime)
      .Field("exitTime", &AnimatorTransition::exitTime)
      .Field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorController::Reflect(TypeBuilder<AnimatorController>& t) {
  t.Field("parameters", &AnimatorController::parameters)
      .Field("states", &AnimatorController::states)
      .Field("transitions", &AnimatorController::transitions)
      .Field("defaultState", &AnimatorController::defaultState);
}

// The match is exact and the first one wins; -1 means not found. The index also selects the
// state's binding and behaviours in an animator.
int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i) {
    if (states[i].name == stateName) return static_cast<int>(i);
  }
  return -1;
}

int AnimatorController::FindParameter(std::string_view parameterName) const {
  for (size_t i = 0; i < parameters.size(); ++i) {
    if (parameters[i].name == parameterName) return static_cast<int>(i);
  }
  return -1;
}

namespace {

// Animator::Holds evaluates whatever mode it is given without looking at whether it suits the
// type, so this check is what keeps a Greater off a Bool.
bool ModeFits(AnimatorParameterType type, ConditionMode mode) {
  switch (type) {
    case AnimatorParameterType::Trigger: return mode == ConditionMode::Trigger;
    case AnimatorParameterType::Bool: return mode == ConditionMode::True || mode == ConditionMode::False;
    case AnimatorParameterType::Float: return mode == ConditionMode::Greater || mode == ConditionMode::Less;
    case AnimatorParameterType::Int:
      return mode == ConditionMode::Equals || mode == ConditionMode::NotEquals || mode == ConditionMode::Greater ||
             mode == ConditionMode::Less;
  }
  return false;
}

const char* ModesFor(AnimatorParameterType type) {
  switch (type) {
    case AnimatorParameterType::Trigger: return "expected mode \"Trigger\" for a Trigger parameter";
    case AnimatorParameterType::Bool: return "expected True or False for a Bool parameter";
    case AnimatorParameterType::Float: return "expected Greater or Less for a Float parameter";
    // Int leaves the switch for the final return, so the function has a text to give for any
    // value.
    case AnimatorParameterType::Int: break;
  }
  return "expected Equals, NotEquals, Greater or Less for an Int parameter";
}

// Lookups stop at the first match, so a repeated name would make the later record unreachable. The
// error points at the later one: states Idle, Run, Idle fail at "/states/2/name".
template <class Record>
void CheckUniqueNames(const std::vector<Record>& records, const char* list, const std::string& assetPath) {
  for (size_t i = 0; i < records.size(); ++i) {
    const std::string at = std::string("/") + list + "/" + std::to_string(i) + "/name";
    if (records[i].name.empty()) throw ContentError(assetPath, at, "expected a name");
    for (size_t j = 0; j < i; ++j) {
      if (records[j].name == records[i].name) {
        throw ContentError(assetPath, at, "expected a name used once, \"" + records[i].name + "\" repeats");
      }
    }
  }
}

}  // namespace

// Names are checked before anything is looked up by them, and parameters before the conditions
// that use them. A throw can leave some indices filled and others not, so a controller that failed
// here must not be played.
void AnimatorController::Resolve(const std::string& assetPath) {
  if (states.empty()) throw ContentError(assetPath, "/states", "expected at least one state");
  CheckUniqueNames(states, "states", assetPath);
  CheckUniqueNames(parameters, "parameters", assetPath);
  // Index 0 is valid because an empty state list has already been rejected.
  defaultStateIndex_ = defaultState.empty() ? 0 : FindState(defaultState);
  if (defaultStateIndex_ < 0) {
    throw ContentError(assetPath, "/defaultState", "expected a state name, found \"" + defaultState + "\"");
  }
  for (size_t i = 0; i < transitions.size(); ++i) {
    AnimatorTransition& t = transitions[i];
    const std::string at = "/transitions/" + std::to_string(i);
    // Here -1 means Any State, but FindState also returns it for a missing name, so the next test
    // compares the name again to tell them apart.
    t.fromIndex = t.from == AnimatorTransition::kAnyState ? -1 : FindState(t.from);
    if (t.fromIndex < 0 && t.from != AnimatorTransition::kAnyState) {
      throw ContentError(assetPath, at + "/from", "expected a state name or \"Any State\", found \"" + t.from + "\"");
    }
    t.toIndex = FindState(t.to);
    if (t.toIndex < 0) throw ContentError(assetPath, at + "/to", "expected a state name, found \"" + t.to + "\"");
    // Such a transition would be ready on every frame, because an empty condition list counts as
    // met.
    if (t.conditions.empty() && !t.hasExitTime) {
      throw ContentError(assetPath, at, "expected conditions or an exit time");
    }
    for (size_t c = 0; c < t.conditions.size(); ++c) {
      AnimatorCondition& condition = t.conditions[c];
      // Extends the JSON path down to the entry at fault, for example
      // "/transitions/2/conditions/0/mode".
      const std::string cat = at + "/conditions/" + std::to_string(c);
      condition.parameterIndex = FindParameter(condition.parameter);
      if (condition.parameterIndex < 0) {
        throw ContentError(assetPath, cat + "/parameter",
                           "expected a parameter name, found \"" + condition.parameter + "\"");
      }
      const AnimatorParameterType type = parameters[condition.parameterIndex].type;
      if (!ModeFits(type, condition.mode)) throw ContentError(assetPath, cat + "/mode", ModesFor(type));
    }
  }
}

void RegisterAnimatorControllerLoader() {
  Assets::RegisterLoader(
      typeid(AnimatorController), [](const std::filesystem::path& file, const std::string& assetPath) {
        std::ifstream in(file);
        if (!in) throw ContentError(assetPath, "", "expected a readable controller file");
        // Exceptions are turned off for this parse; malformed text comes back as a discarded value
        // and is reported as a ContentError with the asset's path.
        Json doc = Json::parse(in, nullptr, false);
        if (doc.is_discarded()) throw ContentError(assetPath, "", "expected well-formed JSON");
        auto controller = std::make_shared<AnimatorController>();
        LoadContext ctx(assetPath);
        // "name" is not among the controller's reflected fields, so it is passed separately here
        // and read by hand below.
        ReadFields(TypeRegistry::Get().Register<AnimatorController>(), controller.get(), doc, ctx, "", {"name"});
        // Resolving before the return means a controller with bad references never leaves the
        // loader.
        controller->Resolve(assetPath);
        // A missing name, or one that is not a string, falls back to the file name without its
        // last extension: "units/guard.json" gives "guard".
        controller->name = doc.contains("name") && doc["name"].is_string()
                               ? doc["name"].get<std::string>()
                               : std::filesystem::path(assetPath).stem().string();
        return std::shared_ptr<Asset>(controller);
      });
}
