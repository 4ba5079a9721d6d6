/*
 * Builds lines through ContentError's text and drops repeats by comparing the whole line.
 */
#include "game/content/ContentReport.h"

#include "engine/core/ContentError.h"

void ContentReport::Add(const std::string& file, const std::string& jsonPath, const std::string& expected) {
  AddLine(ContentError(file, jsonPath, expected).what());
}

void ContentReport::AddLine(const std::string& line) {
  if (seen_.insert(line).second) lines_.push_back(line);
}
