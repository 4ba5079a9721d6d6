#pragma once

#include <charconv>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/ContentError.h"
#include "engine/core/Entity.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeName.h"

using Json = nlohmann::json;
class Component;
class Entity;
class LoadContext;

// The optional argument a scene-file listener passes to an operation.
using SceneArgument = std::variant<std::monostate, int, float, std::string, bool, Ref<Object>>;

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::function<void(void* object, const Json& value, LoadContext& ctx, const std::string& path)> read;
  std::function<Json(const void* object)> write;
};

struct OperationInfo {
  std::string name;
  std::string argumentType;  // "" (none), "int", "float", "text", "bool", "reference"
  std::function<void(void* object, const SceneArgument& argument)> invoke;
};

// What the engine knows of a reflected type: its fields (name -> member) and the
// operations scene events may call. Drives loading, validation and inspection.
class TypeInfo {
 public:
  std::string name;
  std::type_index type = typeid(void);
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  std::vector<const TypeInfo*> bases;
  std::function<std::unique_ptr<Component>()> createComponent;  // components only
  uint8_t tickHooks = kTickAll;                                 // components only: the ticks it overrides
  std::function<std::shared_ptr<Asset>()> createAsset;          // reflected content assets only

  const FieldInfo* FindField(std::string_view fieldName) const;
  const OperationInfo* FindOperation(std::string_view operationName) const;
  bool IsA(std::string_view typeName) const;
};

template <class T>
class TypeBuilder;

template <class T>
concept Reflected = requires(TypeBuilder<T>& b) {
  T::Reflect(b);
};

// Every reflected type, by name and by C++ type. Types register once at start-up
// (each library has a Register...Types function); lookups are read-only afterwards.
// Process-wide on purpose, like a language's type table: every engine shares it.
class TypeRegistry {
 public:
  static TypeRegistry& Get();
  template <Reflected T>
  const TypeInfo& Register();
  const TypeInfo* Find(std::string_view name) const;
  const TypeInfo* Find(std::type_index type) const;
  template <class T>
  const TypeInfo* Find() const {
    return Find(std::type_index(typeid(T)));
  }

 private:
  TypeInfo& Insert(std::type_index type, std::string name);
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::unordered_map<std::type_index, TypeInfo*> byType_;
};

// Names for an enumeration's members in content files; specialise for each enum
// that content writes by name. Without one, the enum reads and writes as a number.
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::names;
};

// Reads and writes one field type in content JSON.
template <class M, class = void>
struct FieldCodec;

// Reference fixing and asset loading during one load (scene, prefab or asset file).
class LoadContext {
 public:
  explicit LoadContext(std::string file) : file_(std::move(file)) {}
  virtual ~LoadContext() = default;
  const std::string& file() const { return file_; }
  [[noreturn]] void Fail(const std::string& path, const std::string& expected) const {
    throw ContentError(file_, path, expected);
  }
  // Entity reference by id (ids of the file being loaded); null when the load has no entities.
  virtual Entity* ResolveEntity(std::string_view id, const std::string& path) {
    Fail(path, "no entity references in this file");
  }
  virtual Component* ResolveComponent(std::string_view id, const std::string& path) { return nullptr; }
  // Runs after every entity of the load exists.
  virtual void Defer(std::function<void()> fixup) { fixup(); }
  // Loads an asset of the requested type by assets-relative path.
  std::shared_ptr<Asset> LoadAsset(std::type_index type, const std::string& assetPath, const std::string& path);

 private:
  std::string file_;
};

// The sane values of a number field, or of each component of a vector field or each
// element of a list of numbers: a load refuses anything outside it (NaN included), with
// the file and the field's path, before a subsystem is asked to work with it.
struct FieldRange {
  double min;
  double max;
};

namespace reflection_detail {
// "expected a value from MIN to MAX, found FOUND", FOUND as the field's type writes it.
std::string RangeProblem(const FieldRange& range, const std::string& found);
template <class N>
std::string ShortestText(N value) {
  char text[64];
  auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  return std::string(text, end);
}
template <class M>
void CheckRange(const M& value, const FieldRange& range, LoadContext& ctx, const std::string& path) {
  if constexpr (std::is_enum_v<M>) {
    CheckRange(static_cast<std::underlying_type_t<M>>(value), range, ctx, path);
  } else if constexpr (std::is_arithmetic_v<M>) {
    const double v = static_cast<double>(value);
    if (!(v >= range.min && v <= range.max)) ctx.Fail(path, RangeProblem(range, ShortestText(value)));
  } else if constexpr (requires {
                         value.length();
                         value[0];
                       }) {
    for (int i = 0; i < value.length(); ++i) CheckRange(value[i], range, ctx, path + "/" + std::to_string(i));
  } else {
    for (size_t i = 0; i < value.size(); ++i) CheckRange(value[i], range, ctx, path + "/" + std::to_string(i));
  }
}
}  // namespace reflection_detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

  // A field whose loaded value must lie in `range`.
  template <class M>
  TypeBuilder& Field(std::string name, M T::*member, FieldRange range) {
    Field(std::move(name), member);
    FieldInfo& f = info_.fields.back();
    f.read = [read = std::move(f.read), member, range](void* o, const Json& v, LoadContext& ctx,
                                                       const std::string& path) {
      read(o, v, ctx, path);
      reflection_detail::CheckRange(static_cast<T*>(o)->*member, range, ctx, path);
    };
    return *this;
  }

  template <class M>
  TypeBuilder& Field(std::string name, M T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.typeName = FieldCodec<M>::TypeLabel();
    f.read = [member](void* o, const Json& v, LoadContext& ctx, const std::string& path) {
      FieldCodec<M>::Read(v, static_cast<T*>(o)->*member, ctx, path);
    };
    f.write = [member](const void* o) { return FieldCodec<M>::Write(static_cast<const T*>(o)->*member); };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  template <class... A>
  TypeBuilder& Operation(std::string name, void (T::*fn)(A...));

  // Includes the fields and operations of a reflected base type.
  template <Reflected B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo& base = TypeRegistry::Get().Register<B>();
    info_.bases.push_back(&base);
    for (const FieldInfo& f : base.fields) info_.fields.push_back(f);
    for (const OperationInfo& op : base.operations) info_.operations.push_back(op);
    return *this;
  }

 private:
  TypeInfo& info_;
};

// Reads a reflected record's fields from a JSON object; unknown keys are errors
// (a misspelt field must not pass silently) except those listed in `skip`.
void ReadFields(const TypeInfo& type, void* object, const Json& value, LoadContext& ctx, const std::string& path,
                std::initializer_list<std::string_view> skip = {});
Json WriteFields(const TypeInfo& type, const void* object);

template <Reflected T>
const TypeInfo& TypeRegistry::Register() {
  if (const TypeInfo* known = Find(std::type_index(typeid(T)))) return *known;
  TypeInfo& info = Insert(std::type_index(typeid(T)), TypeName<T>());
  if constexpr (std::is_base_of_v<Component, T> && std::is_default_constructible_v<T> && !std::is_abstract_v<T>) {
    info.createComponent = [] { return std::unique_ptr<Component>(new T()); };
    info.tickHooks = TickHooksOf<T>();
  }
  if constexpr (std::is_base_of_v<Asset, T> && std::is_default_constructible_v<T>) {
    info.createAsset = [] { return std::shared_ptr<Asset>(std::make_shared<T>()); };
  }
  TypeBuilder<T> builder(info);
  T::Reflect(builder);
  return info;
}

#include "engine/core/FieldCodecs.h"
