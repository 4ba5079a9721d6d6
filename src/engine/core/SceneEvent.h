#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Reflection.h"

// One listener written in a scene file: call `operation` of the `component` on
// `target`, with a fixed argument or, when `dynamic`, the event's own value.
struct SceneListener {
  Ref<Entity> target;
  std::string component;
  std::string operation;
  SceneArgument argument;
  bool dynamic = false;
};

// Calls a listener's operation through reflection. False, with a log line, when
// the target, component or operation cannot be found.
bool InvokeSceneListener(const SceneListener& listener, const SceneArgument* eventValue);

// An event configured in scene files (buttons, sliders, triggers), plus runtime
// listeners added by code. Only file-written listeners count as "listeners".
template <class... Args>
class SceneEventT : public SceneEventBase {
  static_assert(sizeof...(Args) <= 1);

 public:
  std::vector<SceneListener> listeners;

  void Invoke(Args... args) {
    for (const SceneListener& l : listeners) {
      if constexpr (sizeof...(Args) == 1) {
        SceneArgument value = ToArgument(args...);
        InvokeSceneListener(l, l.dynamic ? &value : nullptr);
      } else {
        InvokeSceneListener(l, nullptr);
      }
    }
    auto runtime = runtime_;  // a listener may add or remove listeners
    for (auto& [id, fn] : runtime) fn(args...);
  }
  int AddListener(std::function<void(Args...)> fn) {
    runtime_.emplace_back(nextId_, std::move(fn));
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(runtime_, [id](auto& entry) { return entry.first == id; });
  }
  void RemoveAllListeners() { runtime_.clear(); }
  int GetPersistentEventCount() const { return static_cast<int>(listeners.size()); }

 private:
  template <class V>
  static SceneArgument ToArgument(V v) {
    if constexpr (std::is_same_v<V, bool>) return v;
    else if constexpr (std::is_integral_v<V>) return static_cast<int>(v);
    else if constexpr (std::is_floating_point_v<V>) return static_cast<float>(v);
    else return std::string(v);
  }
  std::vector<std::pair<int, std::function<void(Args...)>>> runtime_;
  int nextId_ = 1;
};

using SceneEvent = SceneEventT<>;

// Reads a listener list: [{"target": {"ref": "id"}, "component": "GameManager",
// "operation": "LevelComplete", "argument": 3, "dynamic": false}, ...].
void ReadSceneListeners(const Json& v, std::vector<SceneListener>& out, LoadContext& ctx, const std::string& path);
Json WriteSceneListeners(const std::vector<SceneListener>& listeners);

template <class... Args>
struct FieldCodec<SceneEventT<Args...>> {
  static const char* TypeLabel() { return "event"; }
  static void Read(const Json& v, SceneEventT<Args...>& out, LoadContext& ctx, const std::string& path) {
    ReadSceneListeners(v, out.listeners, ctx, path);
  }
  static Json Write(const SceneEventT<Args...>& e) { return WriteSceneListeners(e.listeners); }
};
