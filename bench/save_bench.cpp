// The player record's hot paths: reading SaveManager::Instance() (many times per
// frame, from everywhere) and Save() on the real SQLite store, with the record's
// serialisation alone for comparison.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "game/core/Helper.h"
#include "game/core/SaveManager.h"
#include "platform/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

// An engine on a fresh SQLite store in a temporary folder, with its SaveManager created.
struct SqliteGame {
  SqliteGame() {
    engine.SetPrefs(platform::OpenSqlitePreferenceStore(folder / "prefs.db"));
    SaveManager::Instance();
  }
  platform::testing::TempFolder folder;
  Engine engine;
};

void SaveManagerInstance(benchmark::State& state) {
  SqliteGame game;
  for (auto _ : state) benchmark::DoNotOptimize(&SaveManager::Instance());
}
BENCHMARK(SaveManagerInstance);

void SerializeRecord(benchmark::State& state) {
  SaveState record;
  for (auto _ : state) {
    record.cash += 1;
    benchmark::DoNotOptimize(Helper::Serialize(record));
  }
}
BENCHMARK(SerializeRecord);

void DeserializeRecord(benchmark::State& state) {
  const std::string text = Helper::Serialize(SaveState{});
  for (auto _ : state) benchmark::DoNotOptimize(Helper::Deserialize<SaveState>(text));
}
BENCHMARK(DeserializeRecord);

void SaveOnSqliteStore(benchmark::State& state) {
  SqliteGame game;
  SaveManager& manager = SaveManager::Instance();
  for (auto _ : state) {
    manager.state.cash += 1;
    manager.Save();
  }
}
BENCHMARK(SaveOnSqliteStore)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
