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
using StoredValue = std::variant<int32_t, FloatBits, std::string>;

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

  void SetInt(std::string_view key, int32_t value) override { Set(key, value); }
  void SetFloat(std::string_view key, float value) override { Set(key, FloatBits{std::bit_cast<uint32_t>(value)}); }
  void SetString(std::string_view key, std::string_view value) override { Set(key, std::string{value}); }

  void DeleteKey(std::string_view key) override {
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
  }

  void DeleteAll() override { values.clear(); }

  std::vector<std::string> Keys() override {
    std::vector<std::string> keys;
    keys.reserve(values.size());
    for (const auto& entry : values) keys.push_back(entry.first);
    return keys;
  }

 private:
  template <class Kind>
  const Kind* Find(std::string_view key) const {
    const auto found = values.find(key);
    return found == values.end() ? nullptr : std::get_if<Kind>(&found->second);
  }

  void Set(std::string_view key, StoredValue value) {
    if (const auto found = values.find(key); found != values.end()) {
      found->second = std::move(value);
    } else {
      values.emplace(std::string{key}, std::move(value));
    }
  }

  std::map<std::string, StoredValue, std::less<>> values;
};

}  // namespace

std::unique_ptr<PreferenceStore> MakeMemoryPreferenceStore() { return std::make_unique<MemoryPreferenceStore>(); }

}  // namespace platform
