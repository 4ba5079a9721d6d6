#pragma once

#include <optional>
#include <string_view>
#include <vector>

// One note (or chord) of a layer's sequence: when it starts and how long its
// gate stays open, in steps.
struct SequencedNote {
  int startStep;
  int lengthSteps;
  std::vector<float> frequencies;
};

// Frequency in Hz of a note name such as "A4" (440), "C#3" or "Bb2".
std::optional<float> NoteFrequency(std::string_view name);
// Parses "A3 - C4 . E4+G4": one token per step, "-" holds, "." rests, "+" joins.
// Null when a token is not a note.
std::optional<std::vector<SequencedNote>> ParseNoteSequence(std::string_view text);
