/*
 * Keeps the table of reflected types and uses it to fill C++ objects from JSON and to write them
 * back. TypeRegistry::Register enters a type through Insert, then lets its Reflect function add
 * fields and operations. ReadFields looks up the field for a key and runs its read closure. Bad
 * content ends the load as a ContentError that carries the file and the JSON path.
 */
#include "engine/core/Reflection.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Assets.h"
#include "engine/core/Entity.h"

TypeRegistry& TypeRegistry::Get() {
  static TypeRegistry registry;
  return registry;
}

// byName_ owns the TypeInfo and byType_ points at the same heap object, so references from
// Register and the pointers in `bases` hold while both maps grow.
TypeInfo& TypeRegistry::Insert(std::type_index type, std::string name) {
  auto info = std::make_unique<TypeInfo>();
  info->name = name;
  info->type = type;
  TypeInfo* raw = info.get();
  byName_[name] = std::move(info);
  byType_[type] = raw;
  return *raw;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::Find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
  auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == fieldName; });
  return it == fields.end() ? nullptr : &*it;
}

const OperationInfo* TypeInfo::FindOperation(std::string_view operationName) const {
  // Later entries (the type's own) win over those copied from a base.
  auto it = std::find_if(operations.rbegin(), operations.rend(),
                         [&](const OperationInfo& op) { return op.name == operationName; });
  return it == operations.rend() ? nullptr : &*it;
}

// Climbs the bases recursively: if Lamp lists Light and Light lists Device, Lamp's IsA("Device")
// compares Lamp, Light, then Device.
bool TypeInfo::IsA(std::string_view typeName) const {
  if (name == typeName) return true;
  return std::any_of(bases.begin(), bases.end(), [&](const TypeInfo* b) { return b->IsA(typeName); });
}

std::shared_ptr<Asset> LoadContext::LoadAsset(std::type_index type, const std::string& assetPath,
                                              const std::string& path) {
  // Given an error_code, exists answers false on a file-system error instead of throwing.
  std::error_code ec;
  try {
    if (!std::filesystem::exists(Assets::Resolve(assetPath), ec)) {
      Fail(path, "expected an existing asset, found no file \"" + assetPath + "\"");
    }
    return Assets::Load(type, assetPath);
  } catch (const ContentError&) {
    // The Fail above throws inside this try; its error passes on unchanged, with the file and path
    // it already names.
    throw;
  } catch (const std::exception& e) {
    Fail(path, std::string("expected a loadable asset \"") + assetPath + "\": " + e.what());
  }
}

// Members whose keys are missing from the JSON stay as they were, and a failure midway leaves the
// fields already read in place. A bad key "speed" under path "/2" is reported at "/2/speed".
void ReadFields(const TypeInfo& type, void* object, const Json& value, LoadContext& ctx, const std::string& path,
                std::initializer_list<std::string_view> skip) {
  if (!value.is_object()) ctx.Fail(path, reflection_detail::Expected(("an object of " + type.name).c_str(), value));
  for (auto& [key, fieldValue] : value.items()) {
    if (std::find(skip.begin(), skip.end(), key) != skip.end()) continue;
    const FieldInfo* field = type.FindField(key);
    if (!field) ctx.Fail(path + "/" + key, "expected a field of " + type.name + " (no field \"" + key + "\")");
    field->read(object, fieldValue, ctx, path + "/" + key);
  }
}

Json WriteFields(const TypeInfo& type, const void* object) {
  Json out = Json::object();
  for (const FieldInfo& f : type.fields) out[f.name] = f.write(object);
  return out;
}

// A null target fails both casts and gives "object"; a Light on an entity named Hall gives
// "Hall:Light".
std::string RefLabel(const Object* target) {
  if (auto* e = dynamic_cast<const Entity*>(target)) return e->name;
  if (auto* c = dynamic_cast<const Component*>(target)) {
    const TypeInfo* t = c->typeInfo();
    return c->entity().name + ":" + (t ? t->name : std::string("Component"));
  }
  return "object";
}

namespace reflection_detail {
std::string RangeProblem(const FieldRange& range, const std::string& found) {
  const std::string max = std::isinf(range.max) ? "Infinity" : ShortestText(range.max);
  return "expected a value from " + ShortestText(range.min) + " to " + max + ", found " + found;
}

// Goes by how the number is stored: a parsed 2.0 is a float and so is called fractional, while 2
// is whole.
std::string JsonTypeName(const Json& v) {
  switch (v.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return "a boolean";
    case Json::value_t::string: return "a text";
    case Json::value_t::array: return "an array";
    case Json::value_t::object: return "an object";
    case Json::value_t::number_float: return "a fractional number";
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned: return "a whole number";
    default: return "something else";
  }
}
}  // namespace reflection_detail
