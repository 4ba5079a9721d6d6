#pragma once

// Runs the real `duskridge` program the way a player or a tool would.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

struct ProgramRun {
  int exitCode;
  std::string output;
};

// Runs a shell command line, returning its exit code and its stdout and stderr together.
inline ProgramRun RunCommand(const std::string& command) {
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  std::string output;
  std::array<char, 4096> buffer{};
  while (size_t n = fread(buffer.data(), 1, buffer.size(), pipe)) output.append(buffer.data(), n);
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// Paths are the test's own temp folders, quoted; nothing from outside reaches the shell.
inline ProgramRun Duskridge(const std::string& args, const std::string& environment = "") {
  return RunCommand(environment + " '" + DR_PROGRAM + "' " + args);
}

// A fresh temp folder per test.
class Program : public ::testing::Test {
 protected:
  Program() {
    dir = std::filesystem::temp_directory_path() / ("dr-e2e-" + std::to_string(::getpid()) + "-" +
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  ~Program() override { std::filesystem::remove_all(dir); }
  std::string DataDir() const { return "--data-dir '" + (dir / "data").string() + "'"; }
  std::filesystem::path dir;
};
