/*
 * Passes each log line to the installed sinks in the order they were added, then to stderr unless
 * one of them silences it. One mutex guards the sink list and is held while sinks run, so a sink
 * must not log or add or remove sinks itself.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <mutex>

#include "engine/core/Engine.h"

namespace {

struct SinkEntry {
  int id;
  Log::Sink sink;
  bool silenceDefault;
};

// Process-wide on purpose: the logger serves every engine and the loading worker.
struct LogState {
  std::mutex mutex;
  std::vector<SinkEntry> sinks;
  int nextId = 1;
};

// Created on first use, so logging works even while other static objects are being set up.
LogState& State() {
  static LogState state;
  return state;
}

const char* LevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  bool silenced = false;
  for (auto& entry : state.sinks) {
    entry.sink(level, text);
    silenced = silenced || entry.silenceDefault;
  }
  if (!silenced) {
    // The text need not end in a null character, so its length is passed along.
    std::fprintf(stderr, "[%s] %.*s\n", LevelName(level), static_cast<int>(text.size()), text.data());
  }
}

int Log::AddSink(Sink sink, bool silenceDefault) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  int id = state.nextId++;
  state.sinks.push_back({id, std::move(sink), silenceDefault});
  return id;
}

void Log::RemoveSink(int id) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  std::erase_if(state.sinks, [id](const SinkEntry& e) { return e.id == id; });
}

LogCapture::LogCapture(bool silence) {
  // The sink holds this object's address, which is why a capture cannot be copied. Lines are added
  // under the log's mutex.
  id_ = Log::AddSink(
      [this](LogLevel level, std::string_view text) {
        lines_.push_back({level, std::string(text)});
      },
      silence);
}

// Removal waits for that mutex, so no write can still be using lines_ once it returns.
LogCapture::~LogCapture() { Log::RemoveSink(id_); }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }

int LogCapture::Count(std::string_view text) const {
  // Counts whole lines equal to the text, not lines that contain it.
  return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.text == text; }));
}

void Debug::Break() {
  if (!Engine::HasCurrent() || !Engine::Current().developmentBuild()) return;
  ::Log::Warning("Debug.Break: paused");
  Engine::Current().SetPaused(Engine::PauseReason::DebugBreak, true);
}
