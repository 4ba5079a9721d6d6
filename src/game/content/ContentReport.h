#pragma once

#include <set>
#include <string>
#include <vector>

// The problems found in the content, one line each: "file: /json/path: what was
// expected". A problem reached twice (a map file checked on its own and through
// the catalogue that lists it) is kept once, in the order first found.
class ContentReport {
 public:
  void Add(const std::string& file, const std::string& jsonPath, const std::string& expected);
  void AddLine(const std::string& line);
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
  std::set<std::string> seen_;
};
