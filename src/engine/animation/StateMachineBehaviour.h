#pragma once

#include <memory>
#include <string_view>
#include <typeindex>

#include "engine/core/Reflection.h"

class Animator;
struct AnimatorState;

// Code that runs when an animator enters or leaves a state. Behaviours are listed
// per state in the controller file ({"type": "Name", field: value, ...}); the
// controller keeps them as templates and every animator that plays it gets its own
// copies, so a behaviour may keep per-character state in its fields.
//
// Enter runs when the state begins (the first frame of a transition into it, or a
// jump with Play); exit when it is left: once a blend out of it has finished, at
// once for a transition without blending or a jump. The animator's entity is there
// in both; a hook may set parameters, jump to another state or destroy things.
class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator& animator, const AnimatorState& state) {}
  virtual void OnStateExit(Animator& animator, const AnimatorState& state) {}
};

// The behaviour types controller files may name. Types register at start-up, with
// the reflected types; the controller loader (which may run on a scene-loading
// worker) only reads the table.
class StateMachineBehaviourTypes {
 public:
  using Create = std::shared_ptr<StateMachineBehaviour> (*)();
  using Copy = std::unique_ptr<StateMachineBehaviour> (*)(const StateMachineBehaviour&);
  using Fields = void* (*)(StateMachineBehaviour&);  // the object its reflected fields are read from
  struct Entry {
    const TypeInfo* type;
    Create create;
    Copy copy;
    Fields fields;
  };
  static void Add(std::type_index type, Entry entry);
  static const Entry* Find(std::string_view typeName);
  static const Entry* Find(std::type_index type);
};

template <class T>
void RegisterStateMachineBehaviour() {
  static_assert(std::is_base_of_v<StateMachineBehaviour, T> && std::is_copy_constructible_v<T>);
  StateMachineBehaviourTypes::Add(
      typeid(T), {&TypeRegistry::Get().Register<T>(), [] { return std::shared_ptr<StateMachineBehaviour>(new T()); },
                  [](const StateMachineBehaviour& b) {
                    return std::unique_ptr<StateMachineBehaviour>(new T(static_cast<const T&>(b)));
                  },
                  [](StateMachineBehaviour& b) -> void* { return static_cast<T*>(&b); }});
}

// A behaviour in a controller file: an object naming its registered "type" beside
// the type's fields.
template <>
struct FieldCodec<std::shared_ptr<StateMachineBehaviour>> {
  static const char* TypeLabel() { return "state machine behaviour"; }
  static void Read(const Json& v, std::shared_ptr<StateMachineBehaviour>& out, LoadContext& ctx,
                   const std::string& path);
  static Json Write(const std::shared_ptr<StateMachineBehaviour>& behaviour);
};
