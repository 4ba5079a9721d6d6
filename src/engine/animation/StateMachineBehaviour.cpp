/*
 * Keeps the registry of state machine behaviour types and uses it to turn JSON objects into
 * behaviours and back. One map leads from a type's name to its type index, the other from the
 * index to the entry with its functions. Reading starts from the name in the JSON, writing from
 * the object's dynamic type, so a type must be registered before either can handle it.
 */
#include "engine/animation/StateMachineBehaviour.h"

#include <string>
#include <unordered_map>

namespace {

struct Table {
  std::unordered_map<std::type_index, StateMachineBehaviourTypes::Entry> byType;
  std::unordered_map<std::string, std::type_index> byName;
};

// Built on first use, so a type may register even during static initialisation.
Table& Types() {
  static Table table;
  return table;
}

std::string KnownNames() {
  std::string names;
  for (const auto& [name, type] : Types().byName) names += (names.empty() ? "" : ", ") + name;
  return names.empty() ? "none registered" : names;
}

}  // namespace

void StateMachineBehaviourTypes::Add(std::type_index type, Entry entry) {
  Types().byType.insert_or_assign(type, entry);
  // A second type with the same name takes the name over; the first can then be found only by its
  // index.
  Types().byName.insert_or_assign(entry.type->name, type);
}

const StateMachineBehaviourTypes::Entry* StateMachineBehaviourTypes::Find(std::string_view typeName) {
  auto named = Types().byName.find(std::string(typeName));
  return named == Types().byName.end() ? nullptr : Find(named->second);
}

const StateMachineBehaviourTypes::Entry* StateMachineBehaviourTypes::Find(std::type_index type) {
  auto it = Types().byType.find(type);
  return it == Types().byType.end() ? nullptr : &it->second;
}

void FieldCodec<std::shared_ptr<StateMachineBehaviour>>::Read(const Json& v,
                                                              std::shared_ptr<StateMachineBehaviour>& out,
                                                              LoadContext& ctx, const std::string& path) {
  if (!v.is_object() || !v.contains("type") || !v["type"].is_string()) {
    ctx.Fail(path, "expected a behaviour {\"type\": \"Name\", ...}");
  }
  const std::string typeName = v["type"].get<std::string>();
  const StateMachineBehaviourTypes::Entry* entry = StateMachineBehaviourTypes::Find(typeName);
  // The lines below dereference `entry` without another check, so they count on Fail not
  // returning.
  if (!entry)
    ctx.Fail(path + "/type",
             "expected a state machine behaviour type (" + KnownNames() + "), found \"" + typeName + "\"");
  out = entry->create();
  ReadFields(*entry->type, entry->fields(*out), v, ctx, path, {"type"});
}

Json FieldCodec<std::shared_ptr<StateMachineBehaviour>>::Write(
    const std::shared_ptr<StateMachineBehaviour>& behaviour) {
  if (!behaviour) return nullptr;
  // The base class is polymorphic, so typeid on the object gives the derived class. An
  // unregistered class is written as null.
  const StateMachineBehaviourTypes::Entry* entry = StateMachineBehaviourTypes::Find(typeid(*behaviour));
  if (!entry) return nullptr;
  Json fields = WriteFields(*entry->type, entry->fields(*behaviour));
  fields["type"] = entry->type->name;
  return fields;
}
