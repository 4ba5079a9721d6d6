#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/core/Asset.h"
#include "engine/core/Reflection.h"

enum class AnimatorParameterType { Int, Float, Bool, Trigger };

template <>
struct EnumNames<AnimatorParameterType> {
  static constexpr std::pair<AnimatorParameterType, const char*> names[] = {
      {AnimatorParameterType::Int, "Int"},
      {AnimatorParameterType::Float, "Float"},
      {AnimatorParameterType::Bool, "Bool"},
      {AnimatorParameterType::Trigger, "Trigger"}};
};

const char* ParameterTypeName(AnimatorParameterType type);

enum class ConditionMode { Trigger, Equals, NotEquals, Greater, Less, True, False };

template <>
struct EnumNames<ConditionMode> {
  static constexpr std::pair<ConditionMode, const char*> names[] = {
      {ConditionMode::Trigger, "Trigger"}, {ConditionMode::Equals, "Equals"}, {ConditionMode::NotEquals, "NotEquals"},
      {ConditionMode::Greater, "Greater"}, {ConditionMode::Less, "Less"},     {ConditionMode::True, "True"},
      {ConditionMode::False, "False"}};
};

// `defaultValue` starts an Int, `defaultFloat` a Float, `defaultBool` a Bool.
struct AnimatorParameter {
  std::string name;
  AnimatorParameterType type = AnimatorParameterType::Int;
  int defaultValue = 0;
  float defaultFloat = 0.0f;
  bool defaultBool = false;
  static void Reflect(TypeBuilder<AnimatorParameter>& t);
};

struct AnimatorState {
  std::string name;
  std::shared_ptr<AnimationClip> clip;  // none: an empty state that only passes time
  float speed = 1.0f;
  bool loop = true;
  // Templates: each animator playing the controller runs copies of its own.
  std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
  static void Reflect(TypeBuilder<AnimatorState>& t);
};

// "Trigger" holds while the trigger parameter is set (and consumes it when the
// transition is taken); "True" and "False" test a Bool; Equals, NotEquals,
// Greater and Less compare an Int with `threshold`, Greater and Less a Float.
struct AnimatorCondition {
  std::string parameter;
  ConditionMode mode = ConditionMode::Trigger;
  float threshold = 0.0f;
  static void Reflect(TypeBuilder<AnimatorCondition>& t);

  int parameterIndex = -1;
};

// From a state (or "Any State") to another when every condition holds and, with
// `hasExitTime`, once the state's normalized time passes `exitTime` (each loop
// for a looping state). `duration` seconds of blending.
struct AnimatorTransition {
  std::string from;
  std::string to;
  std::vector<AnimatorCondition> conditions;
  float duration = 0.1f;
  bool hasExitTime = false;
  float exitTime = 1.0f;
  bool canTransitionToSelf = false;  // Any State transitions only
  static void Reflect(TypeBuilder<AnimatorTransition>& t);

  static constexpr const char* kAnyState = "Any State";
  int fromIndex = -1;  // -1: Any State
  int toIndex = -1;
};

// A state machine over clips: parameters, states, transitions, default state.
// Loaded from JSON and checked: names resolve, conditions fit their parameters.
class AnimatorController : public Asset {
 public:
  std::vector<AnimatorParameter> parameters;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  std::string defaultState;  // empty: the first state

  int FindState(std::string_view stateName) const;
  int FindParameter(std::string_view parameterName) const;
  int defaultStateIndex() const { return defaultStateIndex_; }
  static void Reflect(TypeBuilder<AnimatorController>& t);
  // Resolves names to indices; throws ContentError naming `assetPath` and the JSON path.
  void Resolve(const std::string& assetPath);

 private:
  int defaultStateIndex_ = 0;
};

void RegisterAnimatorControllerLoader();
