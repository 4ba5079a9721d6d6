/*
 * Turns note text into step-timed frequencies in one pass, each token advancing the step: "A3 -
 * C4" gives A3 two steps from step 0 and C4 one from step 2.
 */
#include "engine/audio/NoteSequence.h"

#include <cmath>
#include <sstream>
#include <string>

std::optional<float> NoteFrequency(std::string_view name) {
  static constexpr int kSemitones[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G from C
  if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return std::nullopt;
  int semitone = kSemitones[name[0] - 'A'];
  size_t at = 1;
  if (name[at] == '#') {
    ++semitone;
    ++at;
  } else if (name[at] == 'b') {
    --semitone;
    ++at;
  }
  if (at + 1 != name.size() || name[at] < '0' || name[at] > '9') return std::nullopt;
  // Octaves start at C and C4 is MIDI 60, so A4 gives 12 * 5 + 9 = 69 and 440 Hz, while Cb4 gives
  // 59, the B below.
  const int midi = 12 * (name[at] - '0' + 1) + semitone;
  return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f);
}

std::optional<std::vector<SequencedNote>> ParseNoteSequence(std::string_view text) {
  std::vector<SequencedNote> notes;
  std::istringstream tokens{std::string(text)};
  std::string token;
  bool holding = false;
  for (int step = 0; tokens >> token; ++step) {
    if (token == "-") {
      // At the start or after a rest there is no note to extend, so a hold just passes as another
      // silent step.
      if (holding) ++notes.back().lengthSteps;
      continue;
    }
    holding = false;
    if (token == ".") continue;
    SequencedNote note{step, 1, {}};
    std::istringstream chord(token);
    for (std::string part; std::getline(chord, part, '+');) {
      std::optional<float> hz = NoteFrequency(part);
      if (!hz) return std::nullopt;
      note.frequencies.push_back(*hz);
    }
    notes.push_back(std::move(note));
    holding = true;
  }
  return notes;
}
