#pragma once

#include <filesystem>
#include <ostream>
#include <string>

// The command line's save tools, on the game's own start-up path (the engine and
// its preference store are set up by the caller, on the player's store file, never
// on a stand-in). Each returns the process exit code and writes what it did, or
// why it refused, to `out`. None of them wipes the store: on a store that holds
// progress but no first-run mark (which the game would wipe) they refuse.
// `storeMovedAside` is the opening's note when the store file was damaged and
// moved aside for a fresh one (empty otherwise): the record shown is then not
// the one that was stored.

// Prints every field of the player record, "name = value", one per line; exits
// non-zero whenever what it shows is not what was stored.
int SaveShow(std::ostream& out, const std::string& storeMovedAside = {});
// Writes the value stored under "save" to `file`, exactly.
int SaveExport(const std::filesystem::path& file, std::ostream& out, const std::string& storeMovedAside = {});
// Stores the record held in `file`, after checking that it is one (warning about
// fields given twice and values the catalogues and rules do not allow); the
// replaced record's text is kept in a backup file in the data folder first.
int SaveImport(const std::filesystem::path& file, std::ostream& out);
