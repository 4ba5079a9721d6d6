#pragma once

#include <stdexcept>
#include <string>

// A content file that does not hold what the engine expects: names the file,
// the JSON path inside it and what was expected there.
class ContentError : public std::runtime_error {
 public:
  ContentError(std::string file, std::string jsonPath, std::string expected)
      : std::runtime_error(file + ": " + (jsonPath.empty() ? "/" : jsonPath) + ": " + expected),
        file_(std::move(file)),
        jsonPath_(std::move(jsonPath)),
        expected_(std::move(expected)) {}
  const std::string& file() const { return file_; }
  const std::string& jsonPath() const { return jsonPath_; }
  const std::string& expected() const { return expected_; }

 private:
  std::string file_, jsonPath_, expected_;
};
