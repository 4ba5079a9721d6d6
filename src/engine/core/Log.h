#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

enum class LogLevel { Info, Warning, Error };

// The game's log: info and error lines with fixed texts. Lines go to stderr
// unless a sink replaces it; tests capture lines with `LogCapture`.
// Process-wide on purpose: one logger serves every engine and the loading worker.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text) { Write(LogLevel::Info, text); }
  static void Warning(std::string_view text) { Write(LogLevel::Warning, text); }
  static void Error(std::string_view text) { Write(LogLevel::Error, text); }
  static void Write(LogLevel level, std::string_view text);

  // Adds a sink; returns an id for RemoveSink. While any sink is installed the
  // default stderr output is silenced when `silenceDefault` was asked for.
  static int AddSink(Sink sink, bool silenceDefault);
  static void RemoveSink(int id);
};

// Collects every log line while it lives (and keeps them off stderr).
class LogCapture {
 public:
  struct Line {
    LogLevel level;
    std::string text;
  };
  explicit LogCapture(bool silence = true);
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Line>& Lines() const { return lines_; }
  bool Contains(std::string_view text) const;
  int Count(std::string_view text) const;
  void Clear() { lines_.clear(); }

 private:
  int id_;
  std::vector<Line> lines_;
};

// Development aid: asks the editor to pause. Only a development run (the
// current engine's `Options::developmentBuild`) pauses; the shipped game does nothing.
class Debug {
 public:
  static void Break();
  static void Log(std::string_view text) { ::Log::Info(text); }
};
