/*
 * Opens the store on disk in stages: the file, the prepared statements, then a second connection
 * for checkpoints. The store object is made only when all three are there. A file found damaged is
 * moved aside and the open is tried once more on the path this leaves free. A failure at any stage
 * gives a null result and one sentence for the caller.
 */
#include <iostream>
#include <optional>

#include "platform/prefs/DamagedFile.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/prefs/SqlitePreferenceStore.h"
#include "platform/prefs/StoreFile.h"

namespace platform {
namespace {

using State = OpenedStoreFile::State;

void Report(std::string* problem, std::string text) {
  if (problem) {
    *problem = std::move(text);
  } else {
    std::cerr << text << '\n';
  }
}

std::string Quoted(const std::filesystem::path& file) { return "\"" + file.string() + "\""; }

// The file is left as it is: nothing in it is ours to change while we cannot use it.
std::unique_ptr<PreferenceStore> Unusable(const std::filesystem::path& file, const std::string& why,
                                          std::string* problem) {
  Report(problem, "Preference store " + Quoted(file) + " " + why + ".");
  return nullptr;
}

}  // namespace

std::unique_ptr<PreferenceStore> OpenSqlitePreferenceStore(const std::filesystem::path& file, std::string* problem) {
  // Clearing first means that a text found here afterwards belongs to this call.
  if (problem) problem->clear();
  OpenedStoreFile opened = OpenStoreFile(file);
  std::optional<std::filesystem::path> aside;
  std::string damage;
  if (opened.state == State::Damaged) {
    // Kept apart because the second open replaces opened, and its reason with it.
    damage = opened.reason;
    aside = MoveDamagedFileAside(file);
    if (!aside) return Unusable(file, "is damaged (" + damage + ") and could not be moved aside", problem);
    opened = OpenStoreFile(file);
  }
  // Empty unless a file was moved, so the failure messages below serve both cases: "... could not
  // be opened (...)" alone, or "... was damaged (...) and moved to "...", but could not be opened
  // (...)".
  const std::string movedAside = aside ? "was damaged (" + damage + ") and moved to " + Quoted(*aside) + ", but " : "";
  if (opened.state != State::Ready) {
    return Unusable(file, movedAside + "could not be opened (" + opened.reason + ")", problem);
  }
  auto statements = PreparePreferenceStatements(opened.connection.get());
  if (!statements) {
    return Unusable(file, movedAside + "could not be read (" + sqlite::ErrorText(opened.connection.get()) + ")",
                    problem);
  }
  std::string reason;
  sqlite::Connection checkpointConnection = OpenCheckpointConnection(file, reason);
  if (!checkpointConnection) {
    return Unusable(file, movedAside + "could not be opened twice (" + reason + ")", problem);
  }
  // A store that opens after a move also leaves a text, so callers must tell failure by the null
  // result and not by a filled problem.
  if (aside) {
    Report(problem, "Preference store " + Quoted(file) + " was damaged (" + damage + "); it was moved to " +
                        Quoted(*aside) + " and a fresh store was started.");
  }
  return std::make_unique<SqlitePreferenceStore>(file, std::move(opened.connection), std::move(*statements),
                                                 std::move(checkpointConnection));
}

}  // namespace platform
