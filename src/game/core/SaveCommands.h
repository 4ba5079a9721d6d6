#pragma once

#include <filesystem>
#include <ostream>

// The command line's save tools, on the game's own start-up path (the engine and
// its preference store are set up by the caller). Each returns the process exit
// code and writes what it did, or why it refused, to `out`.

// Prints every field of the player record, "name = value", one per line.
int SaveShow(std::ostream& out);
// Writes the XML text stored under "save" to `file`, exactly.
int SaveExport(const std::filesystem::path& file, std::ostream& out);
// Stores the record held in `file`, after checking that it is one; the replaced
// record's text is kept in a backup file in the data folder first.
int SaveImport(const std::filesystem::path& file, std::ostream& out);
