// Write latency of the SQLite preference store: the mean and, as a counter, the worst single write,
// next to a plain write-ahead-logged SQLite table that checkpoints on the writing thread; and the
// store written at a steady rate for half a minute, with the largest its write-ahead log grew.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <string>
#include <thread>

#include "platform/TempFolder.h"
#include "platform/prefs/PreferenceStore.h"

namespace {

constexpr int kWrites = 20'000;
constexpr size_t kKeyCount = 100;

const std::array<std::string, kKeyCount>& Keys() {
  static const auto keys = [] {
    std::array<std::string, kKeyCount> made;
    for (size_t i = 0; i < kKeyCount; ++i) made[i] = "setting." + std::to_string(i);
    return made;
  }();
  return keys;
}

uintmax_t SizeOr0(const std::filesystem::path& file) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  return error ? 0 : size;
}

// Times every write on its own; reports the worst and how many went over a millisecond.
// Writes back to back, or with a pause after each (outside the timing) as a game spreads its writes
// over frames; only then do checkpoints catch up and the log start over from its beginning.
template <class Write>
void MeasureWrites(benchmark::State& state, const std::filesystem::path& file, Write write,
                   std::chrono::microseconds pause = {}) {
  using Clock = std::chrono::steady_clock;
  std::filesystem::path wal = file;
  wal += "-wal";
  double worstMs = 0;
  int64_t overOneMs = 0;
  uintmax_t largestWal = 0;
  int64_t index = 0;
  for (auto _ : state) {
    const auto started = Clock::now();
    write(Keys()[static_cast<size_t>(index) % kKeyCount], static_cast<int32_t>(index));
    const double ms = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    worstMs = std::max(worstMs, ms);
    overOneMs += ms > 1.0;
    if (++index % 1000 == 0) largestWal = std::max(largestWal, SizeOr0(wal));
    if (pause.count() > 0) {
      state.PauseTiming();
      const auto resume = Clock::now() + pause;
      while (Clock::now() < resume) {
      }
      state.ResumeTiming();
    }
  }
  state.counters["max_ms"] = worstMs;
  state.counters["writes_over_1ms"] = static_cast<double>(overOneMs);
  state.counters["wal_max_MiB"] = static_cast<double>(largestWal) / (1024.0 * 1024.0);
}

void SqliteStoreSetInt(benchmark::State& state) {
  const platform::testing::TempFolder temp;
  const auto file = temp / "prefs.db";
  auto store = platform::OpenSqlitePreferenceStore(file);
  MeasureWrites(state, file, [&](const std::string& key, int32_t value) { store->SetInt(key, value); });
}

void SqliteStoreSetIntPaced(benchmark::State& state) {
  const platform::testing::TempFolder temp;
  const auto file = temp / "prefs.db";
  auto store = platform::OpenSqlitePreferenceStore(file);
  MeasureWrites(
      state, file, [&](const std::string& key, int32_t value) { store->SetInt(key, value); },
      std::chrono::microseconds{state.range(0)});
}

// Writes `state.range(0)` times a second on a fixed schedule; only the writes are timed. The log's
// size is looked at after every write.
void SqliteStoreSteadyRate(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const platform::testing::TempFolder temp;
  const auto file = temp / "prefs.db";
  std::filesystem::path wal = file;
  wal += "-wal";
  auto store = platform::OpenSqlitePreferenceStore(file);
  const auto period = std::chrono::nanoseconds{1'000'000'000 / state.range(0)};
  double worstMs = 0;
  int64_t overOneMs = 0;
  int64_t overTwoMs = 0;
  uintmax_t largestWal = 0;
  size_t index = 0;
  auto due = Clock::now();
  for (auto _ : state) {
    std::this_thread::sleep_until(due);
    const auto started = Clock::now();
    store->SetInt(Keys()[index % kKeyCount], static_cast<int32_t>(index));
    const auto took = Clock::now() - started;
    state.SetIterationTime(std::chrono::duration<double>(took).count());
    const double ms = std::chrono::duration<double, std::milli>(took).count();
    worstMs = std::max(worstMs, ms);
    overOneMs += ms > 1.0;
    overTwoMs += ms > 2.0;
    largestWal = std::max(largestWal, SizeOr0(wal));
    ++index;
    due += period;
  }
  state.counters["max_ms"] = worstMs;
  state.counters["writes_over_1ms"] = static_cast<double>(overOneMs);
  state.counters["writes_over_2ms"] = static_cast<double>(overTwoMs);
  state.counters["wal_max_MiB"] = static_cast<double>(largestWal) / (1024.0 * 1024.0);
}

void SqliteStoreSetString(benchmark::State& state) {
  const platform::testing::TempFolder temp;
  const auto file = temp / "prefs.db";
  auto store = platform::OpenSqlitePreferenceStore(file);
  const std::string texts[] = {"Ann", "a medium length profile name", std::string(200, 'x')};
  MeasureWrites(state, file, [&](const std::string& key, int32_t value) {
    store->SetString(key, texts[static_cast<size_t>(value) % 3]);
  });
}

void SqliteStoreGetInt(benchmark::State& state) {
  const platform::testing::TempFolder temp;
  auto store = platform::OpenSqlitePreferenceStore(temp / "prefs.db");
  for (const std::string& key : Keys()) store->SetInt(key, 1);
  size_t index = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(Keys()[index++ % kKeyCount]));
}

// The same table and statement on one connection with SQLite's own automatic checkpoints.
void PlainWalSetInt(benchmark::State& state) {
  const platform::testing::TempFolder temp;
  const auto file = temp / "plain.db";
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_exec(db,
               "PRAGMA journal_mode = WAL; PRAGMA synchronous = NORMAL;"
               "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value NOT NULL)",
               nullptr, nullptr, nullptr);
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v2(db,
                     "INSERT INTO prefs(key, kind, value) VALUES(?1, 1, ?2) "
                     "ON CONFLICT(key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, &upsert, nullptr);
  MeasureWrites(state, file, [&](const std::string& key, int32_t value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, value);
    sqlite3_step(upsert);
    sqlite3_reset(upsert);
  });
  sqlite3_finalize(upsert);
  sqlite3_close(db);
}

}  // namespace

BENCHMARK(SqliteStoreSetInt)->Iterations(kWrites)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteStoreSetIntPaced)->Arg(200)->Iterations(kWrites / 4)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteStoreSetIntPaced)->Arg(2000)->Iterations(kWrites / 10)->Repetitions(3)->Unit(benchmark::kMicrosecond);
// Half a minute at each rate.
BENCHMARK(SqliteStoreSteadyRate)->Arg(300)->Iterations(300 * 30)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteStoreSteadyRate)->Arg(1000)->Iterations(1000 * 30)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteStoreSteadyRate)->Arg(10000)->Iterations(10000 * 30)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteStoreSetString)->Iterations(kWrites)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(PlainWalSetInt)->Iterations(kWrites)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(SqliteStoreGetInt)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
