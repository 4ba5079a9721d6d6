#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/Log.h"

// The entry at `index` of a catalogue list, or null (with a log line) for an index outside it, so
// that a bad index coming from a stored record or a caller never reads past the list.
template <class Entry>
const Entry* CatalogueEntry(const std::vector<Entry>& entries, int index, const std::string& listName) {
  if (index >= 0 && static_cast<size_t>(index) < entries.size()) return &entries[static_cast<size_t>(index)];
  Log::Error("Index " + std::to_string(index) + " is outside " + listName + " (" + std::to_string(entries.size()) +
             " entries); nothing done");
  return nullptr;
}
