#pragma once

// The autoplay's result lines ("mission ...", "store ...") in a run's output, as fields.
#include <map>
#include <sstream>
#include <string>
#include <vector>

using LineFields = std::map<std::string, std::string>;

// Every line that starts with `kind` and a space, each as its key=value words (a quoted
// reason is kept whole).
inline std::vector<LineFields> LinesOf(const std::string& output, const std::string& kind) {
  std::vector<LineFields> found;
  std::istringstream lines(output);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.starts_with(kind + " ")) continue;
    LineFields fields;
    const size_t reason = line.find(" reason=");
    if (reason != std::string::npos) fields["reason"] = line.substr(reason + 8);
    std::istringstream words(
        line.substr(kind.size() + 1, reason == std::string::npos ? std::string::npos : reason - kind.size() - 1));
    std::string word;
    while (words >> word) fields[word.substr(0, word.find('='))] = word.substr(word.find('=') + 1);
    found.push_back(fields);
  }
  return found;
}
