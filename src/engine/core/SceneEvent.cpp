/*
 * Turns the listener lists of scene files into SceneListener values, calls them by name through
 * the type registry and writes them back as JSON. Reading checks component and operation names at
 * once, but an object argument is only an id at that point, so a deferred step fills it in later.
 * A call looks the component and operation up again on the target entity, and reports a failed
 * lookup through the log and its return value.
 */
#include "engine/core/SceneEvent.h"

#include "engine/core/Entity.h"
#include "engine/core/Log.h"

bool InvokeSceneListener(const SceneListener& listener, const SceneArgument* eventValue) {
  Entity* target = listener.target.Get();
  if (!target) {
    Log::Error("Scene event: the target of " + listener.component + "." + listener.operation + " is missing");
    return false;
  }
  // The first component of a matching type that is not queued for destruction decides the outcome:
  // when its type lacks the operation the search ends there and the error below is logged.
  for (auto& c : target->components()) {
    if (c->destroyQueued()) continue;
    const TypeInfo* type = c->typeInfo();
    if (!type || !type->IsA(listener.component)) continue;
    const OperationInfo* op = type->FindOperation(listener.operation);
    if (!op) break;
    // SceneEventT passes null for a listener that is not dynamic, which selects the argument
    // stored in the file.
    op->invoke(c.get(), eventValue ? *eventValue : listener.argument);
    // Returning at once also means the loop does not resume over a component list the operation
    // may have changed.
    return true;
  }
  Log::Error("Scene event: " + target->name + " has no " + listener.component + "." + listener.operation);
  return false;
}

namespace {

// The JSON type picks the stored type: 3 becomes an int, 3.0 a float.
SceneArgument ReadArgument(const Json& v, LoadContext& ctx, const std::string& path, std::vector<SceneListener>& out,
                           size_t index) {
  if (v.is_null()) return std::monostate{};
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number_integer() || v.is_number_unsigned()) return v.get<int>();
  if (v.is_number_float()) return v.get<float>();
  if (v.is_string()) return v.get<std::string>();
  if (v.is_object() && v.contains("ref") && v["ref"].is_string()) {
    std::string id = v["ref"].get<std::string>();
    // The id may belong to something not built yet. The fixup finds its listener by index, so
    // `out` must still exist and keep its size when it runs. A component id wins over an entity
    // id.
    ctx.Defer([&out, index, id, path, &ctx] {
      Object* target = ctx.ResolveComponent(id, path);
      if (!target) target = ctx.ResolveEntity(id, path);
      out[index].argument = Ref<Object>(target);
    });
    return std::monostate{};
  }
  ctx.Fail(path, "expected an int, float, text, bool or {\"ref\": id} argument");
}

}  // namespace

void ReadSceneListeners(const Json& v, std::vector<SceneListener>& out, LoadContext& ctx, const std::string& path) {
  if (!v.is_array()) ctx.Fail(path, "expected an array of listeners");
  out.clear();
  out.resize(v.size());
  for (size_t i = 0; i < v.size(); ++i) {
    const Json& entry = v[i];
    const std::string at = path + "/" + std::to_string(i);
    if (!entry.is_object()) ctx.Fail(at, "expected a listener object");
    for (const char* key : {"target", "component", "operation"}) {
      if (!entry.contains(key)) ctx.Fail(at + "/" + key, "expected a value");
    }
    FieldCodec<Ref<Entity>>::Read(entry["target"], out[i].target, ctx, at + "/target");
    FieldCodec<std::string>::Read(entry["component"], out[i].component, ctx, at + "/component");
    FieldCodec<std::string>::Read(entry["operation"], out[i].operation, ctx, at + "/operation");
    if (entry.contains("dynamic")) FieldCodec<bool>::Read(entry["dynamic"], out[i].dynamic, ctx, at + "/dynamic");
    const TypeInfo* type = TypeRegistry::Get().Find(out[i].component);
    if (!type) ctx.Fail(at + "/component", "expected a known component type, found \"" + out[i].component + "\"");
    if (!type->FindOperation(out[i].operation)) {
      ctx.Fail(at + "/operation",
               "expected an operation of " + out[i].component + ", found \"" + out[i].operation + "\"");
    }
    if (entry.contains("argument")) out[i].argument = ReadArgument(entry["argument"], ctx, at + "/argument", out, i);
  }
}

Json WriteSceneListeners(const std::vector<SceneListener>& listeners) {
  Json out = Json::array();
  for (const SceneListener& l : listeners) {
    Json entry{
        {"target", FieldCodec<Ref<Entity>>::Write(l.target)}, {"component", l.component}, {"operation", l.operation}};
    // No argument writes no key and a null reference writes null; ReadArgument turns that null
    // into no argument.
    std::visit(
        [&](auto& a) {
          using A = std::decay_t<decltype(a)>;
          if constexpr (std::is_same_v<A, Ref<Object>>) {
            entry["argument"] = a ? Json{{"ref", RefLabel(a.Get())}} : Json(nullptr);
          } else if constexpr (!std::is_same_v<A, std::monostate>) {
            entry["argument"] = a;
          }
        },
        l.argument);
    if (l.dynamic) entry["dynamic"] = true;
    out.push_back(entry);
  }
  return out;
}
