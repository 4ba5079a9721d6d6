/*
 * Shows, exports and imports the player record, writing messages to the given stream and returning
 * 0 or 1. Each command calls RefusedBeforeAWipe before it first asks for the SaveManager instance,
 * and that order has to stay, because starting the game's save handling on such a store would wipe
 * it. An import also parses the file first and backs up the stored text before it replaces
 * anything.
 */
#include "game/core/SaveCommands.h"

#include <type_traits>

#include "engine/core/Engine.h"
#include "game/core/Helper.h"
#include "game/core/PlayerRecordStore.h"
#include "game/core/ProgressStore.h"
#include "game/core/RecordAside.h"
#include "game/core/RecordCheck.h"
#include "game/core/SaveManager.h"
#include "game/core/XmlFieldValue.h"
#include "platform/files/Files.h"

namespace {

// The game would wipe such a store at its next start (keeping a copy aside); a tool must not.
bool RefusedBeforeAWipe(std::ostream& out) {
  // Both conditions are needed: a store that is due for a wipe but holds no other key has no
  // progress to lose, so the tools may go on.
  if (!PlayerRecordStore::FirstRunWipeDue() || !PlayerRecordStore::HoldsOtherKeys()) return false;
  out << "the preference store holds progress but no first-run mark, so starting on it would wipe it; "
         "the save tools leave it as it is: nothing done\n";
  return true;
}

// The stored value of "save" as text, whatever its kind; empty when there is none.
std::string StoredRecordText() {
  const std::optional<platform::StoredValue> value = ProgressStore::ReadValue(SaveManager::kSaveKey);
  return value ? platform::ValueText(*value) : std::string{};
}

}  // namespace

int SaveShow(std::ostream& out, const std::string& storeMovedAside) {
  if (RefusedBeforeAWipe(out)) return 1;
  const SaveManager& manager = SaveManager::Instance();
  if (!storeMovedAside.empty()) out << storeMovedAside << "\n";
  if (!manager.loadProblem().empty()) out << manager.loadProblem() << "\n";
  for (const std::string& warning : manager.loadWarnings()) out << "warning: " << warning << "\n";
  // Walks the record's own field list, so a field added to VisitFields is shown without a change
  // here.
  SaveState::VisitFields([&](const char* name, auto member) {
    using Member = std::remove_cvref_t<decltype(manager.state.*member)>;
    out << name << " = " << XmlFieldValue<Member>::Format(manager.state.*member) << "\n";
  });
  // The fields are printed even after a load problem, but the result is then 1, as it is when the
  // store was moved aside. Warnings alone leave it at 0.
  return manager.loadProblem().empty() && storeMovedAside.empty() ? 0 : 1;
}

int SaveExport(const std::filesystem::path& file, std::ostream& out, const std::string& storeMovedAside) {
  if (RefusedBeforeAWipe(out)) return 1;
  // The reference is not needed; the call makes sure the manager exists before the stored text is
  // read.
  SaveManager::Instance();
  // Writes the stored text rather than the manager's parsed state, so a record that does not parse
  // can still be taken out. With nothing stored the file is written empty.
  if (!platform::files::WriteTextAtomic(file, StoredRecordText())) {
    out << "cannot write " << file.string() << "\n";
    return 1;
  }
  if (!storeMovedAside.empty()) out << storeMovedAside << "\n";
  out << "exported the player record to " << file.string() << "\n";
  return storeMovedAside.empty() ? 0 : 1;
}

int SaveImport(const std::filesystem::path& file, std::ostream& out) {
  const std::optional<std::string> text = platform::files::ReadText(file);
  if (!text) {
    out << "cannot read " << file.string() << "\n";
    return 1;
  }
  std::string problem;
  std::vector<std::string> warnings;
  // Parsing comes before any use of the store, so a bad file leaves the store untouched.
  const std::optional<SaveState> record = Helper::Deserialize<SaveState>(*text, &problem, &warnings);
  if (!record) {
    out << file.string() << " is not a player record: " << (problem.empty() ? "it holds a null record" : problem)
        << "; nothing imported\n";
    return 1;
  }
  if (RefusedBeforeAWipe(out)) return 1;
  // Values outside the rules are reported but do not stop the import.
  for (std::string& line : ImpossibleValues(*record)) warnings.push_back(std::move(line));
  for (const std::string& warning : warnings) out << "warning: " << warning << "\n";
  SaveManager& manager = SaveManager::Instance();
  // Has to come before Save, which replaces the text being copied. When an earlier backup holds
  // the same text its path is returned instead, so the file named below can be older than this
  // import.
  const auto backup = KeepRecordTextAside("save-backup", StoredRecordText());
  if (!backup) {
    out << "cannot back up the current player record in " << Engine::Current().dataFolder().string()
        << "; nothing imported\n";
    return 1;
  }
  // Replaces the whole record: a field missing from the imported file gets its default, not the
  // value the player had.
  manager.state = *record;
  manager.Save();
  // Save gives no result that is used here, so success is asked for afterwards; LastError then
  // still describes the failed write.
  if (!manager.saved()) {
    out << "cannot store the imported record (" << ProgressStore::LastError() << "); nothing imported, the stored "
        << "record is unchanged and its copy is in " << backup->string() << "\n";
    return 1;
  }
  out << "imported the player record from " << file.string() << "\n"
      << "the replaced record is kept in " << backup->string() << "\n";
  return 0;
}
