#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/SaveState.h"

// The player record in the preference store: the first-run marker and wipe, and the record's text
// under "save".
class PlayerRecordStore {
 public:
  static constexpr std::string_view kSaveKey = "save";

  // True when the next start-up would wipe the store: the first-run marker is absent, holds another
  // kind of value, or is 0 or less.
  static bool FirstRunWipeDue();
  // True when the store holds a key besides the first-run marker.
  static bool HoldsOtherKeys();
  // The first-run wipe: marks a store without a marker with 0; a marker of 0 or less deletes every
  // key and marks 1. A file store that holds other keys is first copied aside beside its file
  // ("<file>.before-first-run-wipe-<time>", logged); when that copy fails nothing is wiped.
  static void WipeOnFirstRun();

  // What a read of "save" found.
  struct Stored {
    bool present = false;
    std::optional<SaveState> record;  // when present and readable
    std::string rawText;              // the stored value as text, whatever its kind
    std::string problem;              // why a present record could not be read
    std::vector<std::string> warnings;
  };
  static Stored Read();
  // Stores the record's XML form; false (the player told once) when the write failed.
  static bool Write(const SaveState& record);
};
