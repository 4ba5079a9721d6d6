#pragma once

#include <string>

#include "app/CommandLine.h"

// Checks what the command line names on disk, before anything is opened: the scene is
// in the build list or under assets/scenes, the data folder is not a file, the
// screenshot and save files go into folders that exist and are not folders themselves.
// Returns the first problem, or an empty text. Needs a current Engine (the build list).
std::string CheckCommandLineTargets(const CommandLine& options);
