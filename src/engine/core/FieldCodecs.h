/*
 * Converts single field values between JSON and C++, choosing the conversion by the field's type
 * at compile time. Lists, vectors, rotations and records hand their parts on to other codecs, and
 * lists and vectors extend the path so that a failure names the exact element. References take two
 * steps: Read stores null and queues a lookup with ctx.Defer, because the target may not be loaded
 * yet. The scalar codecs go on to convert right after ctx.Fail, so they rely on Fail not
 * returning. The last part adapts scene arguments to the parameter type of a bound member
 * function.
 */
#pragma once

// Field codecs: how each field type reads from and writes to content JSON.
// Included by Reflection.h.

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <tuple>

// Marks the scene event types, which read their own listener lists.
class SceneEventBase {};

namespace reflection_detail {
// Names the JSON kind of v for the "found" half of failure messages.
std::string JsonTypeName(const Json& v);
inline std::string Expected(const char* what, const Json& v) {
  return std::string("expected ") + what + ", found " + JsonTypeName(v);
}
// Limits the shared_ptr codec below to assets; a shared_ptr to another type does not match it.
template <class T>
concept AssetType = std::is_base_of_v<Asset, T>;
template <class T>
concept SceneObjectType = std::is_base_of_v<Entity, T> || std::is_base_of_v<Component, T>;
}  // namespace reflection_detail

template <>
struct FieldCodec<bool> {
  static const char* TypeLabel() { return "bool"; }
  static void Read(const Json& v, bool& out, LoadContext& ctx, const std::string& path) {
    // Numbers are not taken as truth values: 0 and 1 fail here.
    if (!v.is_boolean()) ctx.Fail(path, reflection_detail::Expected("true or false", v));
    out = v.get<bool>();
  }
  static Json Write(bool v) { return v; }
};

template <class I>
struct FieldCodec<I, std::enable_if_t<std::is_integral_v<I> && !std::is_same_v<I, bool>>> {
  static const char* TypeLabel() { return std::is_signed_v<I> ? "int" : "unsigned"; }
  static void Read(const Json& v, I& out, LoadContext& ctx, const std::string& path) {
    // Stays false for anything that is not a whole number, so 3.0 fails even for an int field.
    bool fits = false;
    if (v.is_number_integer() || v.is_number_unsigned()) {
      // The JSON library keeps unsigned and signed integers apart, and each is compared in its own
      // 64-bit type. For a uint8_t field, 300 fails against 255.
      if (v.is_number_unsigned()) {
        fits = v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<I>::max());
      } else {
        int64_t n = v.get<int64_t>();
        fits = n >= static_cast<int64_t>(std::numeric_limits<I>::min()) &&
               (n < 0 || static_cast<uint64_t>(n) <= static_cast<uint64_t>(std::numeric_limits<I>::max()));
      }
    }
    if (!fits) ctx.Fail(path, reflection_detail::Expected("a whole number in range", v));
    // Reads through the stored type, so a uint64_t field keeps values above the int64_t maximum.
    out = v.is_number_unsigned() ? static_cast<I>(v.get<uint64_t>()) : static_cast<I>(v.get<int64_t>());
  }
  static Json Write(I v) { return v; }
};

template <class F>
struct FieldCodec<F, std::enable_if_t<std::is_floating_point_v<F>>> {
  static const char* TypeLabel() { return "float"; }
  static void Read(const Json& v, F& out, LoadContext& ctx, const std::string& path) {
    // Whole numbers count too: 3 reads as 3.0.
    if (v.is_number()) {
      out = v.get<F>();
    } else if (v == "Infinity") {
      out = std::numeric_limits<F>::infinity();
    } else if (v == "-Infinity") {
      out = -std::numeric_limits<F>::infinity();
    } else {
      ctx.Fail(path, reflection_detail::Expected("a number", v));
    }
  }
  static Json Write(F v) {
    // JSON has no infinite numbers, so they are written as the two texts that Read accepts.
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    return v;
  }
};

template <>
struct FieldCodec<std::string> {
  static const char* TypeLabel() { return "text"; }
  static void Read(const Json& v, std::string& out, LoadContext& ctx, const std::string& path) {
    if (!v.is_string()) ctx.Fail(path, reflection_detail::Expected("a text", v));
    out = v.get<std::string>();
  }
  static Json Write(const std::string& v) { return v; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* TypeLabel() { return "enum"; }
  // A named enum reads from one of its names or the number of one of its declared values;
  // anything else would leave a value no switch over the enum expects.
  static void Read(const Json& v, E& out, LoadContext& ctx, const std::string& path) {
    using U = std::underlying_type_t<E>;
    // Only enums with a name table accept text. For the others a text falls through to the integer
    // codec, which fails it.
    if constexpr (NamedEnum<E>) {
      if (v.is_string()) {
        for (auto& [value, name] : EnumNames<E>::names) {
          if (v.get<std::string>() == name) {
            out = value;
            return;
          }
        }
        ctx.Fail(path, "expected one of " + Options() + ", found \"" + v.get<std::string>() + "\"");
      }
    }
    // Numbers are read in the underlying type first, so one that does not fit is refused before
    // any cast to the enum.
    U raw{};
    FieldCodec<U>::Read(v, raw, ctx, path);
    // An enum without a name table has nothing to check against, so any number in the range of U
    // passes.
    if constexpr (NamedEnum<E>) {
      bool declared = false;
      for (auto& entry : EnumNames<E>::names) declared = declared || static_cast<U>(entry.first) == raw;
      if (!declared) ctx.Fail(path, "expected one of " + Options() + ", found " + v.dump());
    }
    out = static_cast<E>(raw);
  }
  // Joins the names for failure messages, as in "A, B, C"; gives an empty text for an enum without
  // a name table.
  static std::string Options() {
    std::string options;
    if constexpr (NamedEnum<E>) {
      for (auto& entry : EnumNames<E>::names) options += (options.empty() ? "" : ", ") + std::string(entry.second);
    }
    return options;
  }
  // Writes the first name listed for the value, so when two names share a value, the later one
  // reads back but is never written. A value without a name is written as its number.
  static Json Write(E v) {
    if constexpr (NamedEnum<E>) {
      for (auto& [value, name] : EnumNames<E>::names) {
        if (value == v) return name;
      }
    }
    return static_cast<std::underlying_type_t<E>>(v);
  }
};

template <int N>
struct FieldCodec<glm::vec<N, float, glm::defaultp>> {
  using V = glm::vec<N, float, glm::defaultp>;
  static const char* TypeLabel() { return N == 2 ? "vector2" : N == 3 ? "vector3" : "vector4"; }
  // Colours may be written "#RRGGBB" or "#RRGGBBAA".
  static bool ReadHex(const std::string& text, V& out) {
    // Only four-component vectors can be colours; the other sizes return false.
    if constexpr (N == 4) {
      if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
      // Throws when no hex digits follow the '#'; Read catches that and reports the path instead.
      unsigned long bits = std::stoul(text.substr(1), nullptr, 16);
      // Without an alpha pair the colour is opaque. "#FF8000" becomes 0xFF8000FF, and the loop
      // takes its bytes from the top: 255, 128, 0, 255, giving 1.0, about 0.502, 0.0 and 1.0.
      if (text.size() == 7) bits = (bits << 8) | 0xff;
      for (int i = 0; i < 4; ++i) out[i] = static_cast<float>((bits >> (24 - 8 * i)) & 0xff) / 255.0f;
      return true;
    }
    return false;
  }
  static void Read(const Json& v, V& out, LoadContext& ctx, const std::string& path) {
    if (N == 4 && v.is_string()) {
      // A false result and an exception both end at the Fail below, so a bad colour gives one
      // message whichever way it was found.
      try {
        if (ReadHex(v.get<std::string>(), out)) return;
      } catch (const std::exception&) {
      }
      ctx.Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    }
    // The length must match exactly: a vector3 field takes neither two numbers nor four.
    if (!v.is_array() || v.size() != static_cast<size_t>(N)) {
      ctx.Fail(path, "expected an array of " + std::to_string(N) + " numbers");
    }
    // Each component goes through the float codec, so "Infinity" works here too, and a bad third
    // entry is reported at path "/2".
    for (int i = 0; i < N; ++i) FieldCodec<float>::Read(v[i], out[i], ctx, path + "/" + std::to_string(i));
  }
  static Json Write(const V& v) {
    Json a = Json::array();
    for (int i = 0; i < N; ++i) a.push_back(v[i]);
    return a;
  }
};

// Rotations are written as Euler angles in degrees.
glm::quat QuatFromEulerDegrees(const glm::vec3& degrees);
glm::vec3 EulerDegreesFromQuat(const glm::quat& q);
template <>
struct FieldCodec<glm::quat> {
  static const char* TypeLabel() { return "rotation"; }
  // Needs exactly three numbers, because the vector3 codec does the reading and reports the
  // failures.
  static void Read(const Json& v, glm::quat& out, LoadContext& ctx, const std::string& path) {
    glm::vec3 e{};
    FieldCodec<glm::vec3>::Read(v, e, ctx, path);
    out = QuatFromEulerDegrees(e);
  }
  // Several sets of angles can describe one rotation, so the angles written may differ from those
  // once read.
  static Json Write(const glm::quat& q) { return FieldCodec<glm::vec3>::Write(EulerDegreesFromQuat(q)); }
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static std::string TypeLabel() { return std::string("list of ") + FieldCodec<E>::TypeLabel(); }
  static void Read(const Json& v, std::vector<E>& out, LoadContext& ctx, const std::string& path) {
    if (!v.is_array()) ctx.Fail(path, reflection_detail::Expected("an array", v));
    // Drops the field's earlier contents, so each element starts from its default value rather
    // than from a leftover.
    out.clear();
    // The full size is set before any element is read. Reference codecs keep the address of their
    // element until the deferred step, and growing the vector later would move the elements away
    // from those addresses.
    out.resize(v.size());
    for (size_t i = 0; i < v.size(); ++i) FieldCodec<E>::Read(v[i], out[i], ctx, path + "/" + std::to_string(i));
  }
  static Json Write(const std::vector<E>& v) {
    Json a = Json::array();
    for (const E& e : v) a.push_back(FieldCodec<E>::Write(e));
    return a;
  }
};

namespace reflection_detail {
// The id of a reference field ({"ref": "id"}), or none for null; anything else fails the load.
inline std::optional<std::string> ReferenceId(const Json& v, LoadContext& ctx, const std::string& path) {
  // An empty result means there is no target, so the callers queue no lookup and the field stays
  // null.
  if (v.is_null()) return std::nullopt;
  // The order of the tests matters: indexing a const JSON object with a missing key is not
  // allowed, so contains must come before v["ref"].
  if (!v.is_object() || !v.contains("ref") || !v["ref"].is_string()) {
    ctx.Fail(path, "expected a reference {\"ref\": \"id\"} or null");
  }
  return v["ref"].get<std::string>();
}
}  // namespace reflection_detail

// A reference to an entity or component of the same file: {"ref": "id"} or
// {"ref": "id/Child/Path"}; null for none. A component reference may name an
// entity, meaning that entity's first component of the field's type.
template <reflection_detail::SceneObjectType T>
struct FieldCodec<Ref<T>> {
  static std::string TypeLabel() { return "reference to " + TypeName<T>(); }
  static void Read(const Json& v, Ref<T>& out, LoadContext& ctx, const std::string& path) {
    // The field stays null until the deferred step runs, so nothing may use the reference before
    // then.
    out = nullptr;
    if (auto id = reflection_detail::ReferenceId(v, ctx, path)) {
      // The queued step writes through this address, so the object holding the field must not move
      // or be freed before the step has run.
      Ref<T>* slot = &out;
      // The id and path are copied because the caller's strings may be gone by then. ctx is held
      // by reference and must outlive the queue.
      ctx.Defer([slot, id = *id, path, &ctx] { *slot = Resolve(id, ctx, path); });
    }
  }
  // Runs in the deferred step. For a component type the id is tried as a component first and as an
  // entity second.
  static T* Resolve(const std::string& id, LoadContext& ctx, const std::string& path) {
    if constexpr (std::is_base_of_v<Entity, T>) {
      return ctx.ResolveEntity(id, path);
    } else {
      if (Component* c = ctx.ResolveComponent(id, path)) {
        // A component of the wrong type fails at once; it is not retried as an entity id.
        if (T* t = dynamic_cast<T*>(c)) return t;
        ctx.Fail(path, "expected a reference to a " + TypeName<T>() + " component");
      }
      // The result is used without a null test, so this relies on ResolveEntity to return an
      // entity or fail.
      Entity* e = ctx.ResolveEntity(id, path);
      T* found = e->template Get<T>();
      if (!found) ctx.Fail(path, "expected entity \"" + id + "\" to have a " + TypeName<T>() + " component");
      return found;
    }
  }
  static Json Write(const Ref<T>& r);
};

// A transform by its entity's reference ({"ref": "id"} or null): where a thing stands
// (a weapon's muzzle), not what it is.
template <>
struct FieldCodec<Ref<Transform>> {
  static std::string TypeLabel() { return "reference to Transform"; }
  static void Read(const Json& v, Ref<Transform>& out, LoadContext& ctx, const std::string& path) {
    out = nullptr;
    if (auto id = reflection_detail::ReferenceId(v, ctx, path)) {
      Ref<Transform>* slot = &out;
      // The id names an entity, not a component, and the stored pointer leads to that entity's own
      // transform.
      ctx.Defer([slot, id = *id, path, &ctx] { *slot = &ctx.ResolveEntity(id, path)->transform(); });
    }
  }
  static Json Write(const Ref<Transform>& r);
};

// An asset by its assets-relative path, e.g. "catalogues/maps.json"; null for none.
template <reflection_detail::AssetType A>
struct FieldCodec<std::shared_ptr<A>> {
  static std::string TypeLabel() { return "asset " + TypeName<A>(); }
  static void Read(const Json& v, std::shared_ptr<A>& out, LoadContext& ctx, const std::string& path) {
    if (v.is_null()) {
      out = nullptr;
      return;
    }
    if (!v.is_string()) ctx.Fail(path, reflection_detail::Expected("an asset path", v));
    // The cast is unchecked, so the loader registered for type A must really return an A. The type
    // goes along with the path because loaders are registered by type.
    out = std::static_pointer_cast<A>(ctx.LoadAsset(std::type_index(typeid(A)), v.get<std::string>(), path));
  }
  // Writes the path the asset carries, not its contents.
  static Json Write(const std::shared_ptr<A>& a) { return a ? Json(a->path) : Json(nullptr); }
};

// A plain record nested in a field: a JSON object of its own fields.
template <class R>
requires(Reflected<R> && !std::is_base_of_v<Component, R> &&
         !std::is_base_of_v<SceneEventBase, R>) struct FieldCodec<R> {
  static std::string TypeLabel() { return TypeName<R>(); }
  static void Read(const Json& v, R& out, LoadContext& ctx, const std::string& path) {
    // Register is called on each read and write, so it has to accept repeated calls for one type.
    // The record goes on as an untyped pointer and must match that type information.
    ReadFields(TypeRegistry::Get().Register<R>(), &out, v, ctx, path);
  }
  static Json Write(const R& r) { return WriteFields(TypeRegistry::Get().Register<R>(), &r); }
};

// Declared here because the two Write functions below need it to turn a target into its "ref"
// text.
std::string RefLabel(const Object* target);
// This codec is a full specialisation, so its Write is an ordinary function and needs inline to be
// defined in a header. It labels the entity, matching what Read looks up.
inline Json FieldCodec<Ref<Transform>>::Write(const Ref<Transform>& r) {
  if (!r) return nullptr;
  return Json{{"ref", RefLabel(&r->entity())}};
}
template <reflection_detail::SceneObjectType T>
Json FieldCodec<Ref<T>>::Write(const Ref<T>& r) {
  if (!r) return nullptr;
  return Json{{"ref", RefLabel(r.Get())}};
}

namespace reflection_detail {
// Gives, for a parameter type, the label shown for it and a From that unpacks a scene argument.
// From does not fail: an argument of an unsuitable kind becomes zero, false, an empty text or
// null.
template <class A>
struct ArgumentOf;
template <>
struct ArgumentOf<void> {
  static constexpr const char* label = "";
};
template <class A>
requires std::is_integral_v<A> &&(!std::is_same_v<A, bool>)struct ArgumentOf<A> {
  static constexpr const char* label = "int";
  // A float argument is cut towards zero: 2.9 arrives as 2.
  static A From(const SceneArgument& a) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<A>(*i);
    if (auto* f = std::get_if<float>(&a)) return static_cast<A>(*f);
    return A{};
  }
};
template <class A>
requires std::is_floating_point_v<A>
struct ArgumentOf<A> {
  static constexpr const char* label = "float";
  static A From(const SceneArgument& a) {
    if (auto* f = std::get_if<float>(&a)) return static_cast<A>(*f);
    if (auto* i = std::get_if<int>(&a)) return static_cast<A>(*i);
    return A{};
  }
};
template <>
struct ArgumentOf<bool> {
  static constexpr const char* label = "bool";
  // No conversion from numbers: an int argument of 1 gives false.
  static bool From(const SceneArgument& a) {
    auto* b = std::get_if<bool>(&a);
    return b && *b;
  }
};
template <>
struct ArgumentOf<std::string> {
  static constexpr const char* label = "text";
  static std::string From(const SceneArgument& a) {
    auto* s = std::get_if<std::string>(&a);
    return s ? *s : std::string();
  }
};
template <class P>
requires std::is_pointer_v<P> && std::is_base_of_v<Object, std::remove_pointer_t<P>>
struct ArgumentOf<P> {
  static constexpr const char* label = "reference";
  // The dynamic_cast makes an object of another class arrive as null, so operations taking a
  // pointer must expect null.
  static P From(const SceneArgument& a) {
    auto* r = std::get_if<Ref<Object>>(&a);
    return r ? dynamic_cast<P>(r->Get()) : nullptr;
  }
};
}  // namespace reflection_detail

template <class T>
template <class... A>
TypeBuilder<T>& TypeBuilder<T>::Operation(std::string name, void (T::*fn)(A...)) {
  static_assert(sizeof...(A) <= 1, "scene operations take at most one argument");
  OperationInfo op;
  op.name = std::move(name);
  if constexpr (sizeof...(A) == 0) {
    op.argumentType = "";
    // The untyped pointer is cast straight back to T*, so callers must pass one made from a T*,
    // not from a pointer to one of its bases.
    op.invoke = [fn](void* o, const SceneArgument&) { (static_cast<T*>(o)->*fn)(); };
  } else {
    using Arg = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
    // Arg has const and reference removed, so a parameter of type const std::string& is labelled
    // "text".
    op.argumentType = reflection_detail::ArgumentOf<Arg>::label;
    // The unpacked value lives until the call returns, so an operation that takes a reference must
    // copy what it wants to keep.
    op.invoke = [fn](void* o, const SceneArgument& a) {
      (static_cast<T*>(o)->*fn)(reflection_detail::ArgumentOf<Arg>::From(a));
    };
  }
  info_.operations.push_back(std::move(op));
  return *this;
}
