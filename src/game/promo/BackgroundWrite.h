#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Routine.h"

// Writes a whole file crash-safely (platform::files::WriteTextAtomic) on a thread of its own, so the
// game thread never waits on the disk's sync; the routine ends with whether the file was written.
BasicRoutine<bool> WriteFileInBackground(std::filesystem::path file, std::string content);
