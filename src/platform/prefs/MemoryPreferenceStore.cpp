/*
 * Keeps preferences in a sorted map for as long as the object lives, behind the same interface as
 * a store on disk. The setters meet in Set, which replaces whatever kind the key held. The typed
 * getters go through Find, which gives null both for a missing key and for a value of another
 * kind, so either ends in the fallback.
 */
#include <bit>
#include <map>
#include <variant>

#include "platform/prefs/PreferenceStore.h"

namespace platform {
namespace {

// Floats are kept as their bit pattern so that no NaN payload is ever touched.
struct FloatBits {
  uint32_t bits;
};
using HeldValue = std::variant<int32_t, FloatBits, std::string>;

// Lives for the session only: its writes never fail, and there is no file to copy.
class MemoryPreferenceStore final : public PreferenceStore {
 public:
  bool HasKey(std::string_view key) override { return values.find(key) != values.end(); }

  int32_t GetInt(std::string_view key, int32_t fallback) override {
    const auto* value = Find<int32_t>(key);
    return value ? *value : fallback;
  }

  float GetFloat(std::string_view key, float fallback) override {
    const auto* value = Find<FloatBits>(key);
    return value ? std::bit_cast<float>(value->bits) : fallback;
  }

  std::string GetString(std::string_view key, std::string_view fallback) override {
    const auto* value = Find<std::string>(key);
    return value ? *value : std::string{fallback};
  }

  std::optional<StoredValue> GetValue(std::string_view key) override {
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    // The map holds FloatBits where StoredValue holds a float, so this kind has to be converted;
    // the other two are copied out as they are.
    if (const auto* bits = std::get_if<FloatBits>(&found->second)) return std::bit_cast<float>(bits->bits);
    if (const auto* number = std::get_if<int32_t>(&found->second)) return *number;
    return std::get<std::string>(found->second);
  }

  bool SetInt(std::string_view key, int32_t value) override { return Set(key, value); }
  bool SetFloat(std::string_view key, float value) override {
    // For example, 1.0f is held as 0x3F800000, and GetFloat turns the same bits back into 1.0f.
    return Set(key, FloatBits{std::bit_cast<uint32_t>(value)});
  }
  bool SetString(std::string_view key, std::string_view value) override { return Set(key, std::string{value}); }

  bool DeleteKey(std::string_view key) override {
    // Deleting a key that is absent counts as success, since the store already is as the caller
    // wants it.
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
    return true;
  }

  bool DeleteAll() override {
    values.clear();
    return true;
  }

  std::vector<std::string> Keys() override {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    // The map walks its keys in order, and std::string compares characters as unsigned bytes,
    // which gives the byte order the interface promises.
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
  }

  const std::string& lastError() const override { return error; }
  std::filesystem::path file() const override { return {}; }
  bool CopyTo(const std::filesystem::path&) override {
    error = "the store lives only in memory and has no file to copy";
    return false;
  }

 private:
  // The pointer leads into the map and is good only until that key is next set or erased, so the
  // getters copy from it at once.
  template <class Kind>
  const Kind* Find(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<Kind>(&found->second);
  }

  bool Set(std::string_view key, HeldValue value) {
    // Searching by view first means the key is copied into a string only when it is new.
    if (const auto found = values.find(key); found != values.end()) {
      found->second = std::move(value);
    } else {
      values.emplace(std::string{key}, std::move(value));
    }
    return true;
  }

  // std::less<> lets find compare a string_view with the keys directly, without building a
  // std::string for each lookup.
  std::map<std::string, HeldValue, std::less<>> values;
  std::string error;
};

}  // namespace

std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore() { return std::make_unique<MemoryPreferenceStore>(); }

}  // namespace platform
