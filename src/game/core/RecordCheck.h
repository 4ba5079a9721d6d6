#pragma once

#include <string>
#include <vector>

#include "game/core/SaveState.h"

// One line for each field of the record whose value the catalogues and rules do not allow: negative
// balances or counts, a rank below 1, experience or sensitivity that is not a finite number in its
// range, and indexes of maps, levels and weapons outside the shipped catalogues. The record is not
// changed; readers of such an index take the default instead. Catalogues that cannot be loaded are
// not checked against.
std::vector<std::string> ImpossibleValues(const SaveState& record);
