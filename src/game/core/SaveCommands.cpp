#include "game/core/SaveCommands.h"

#include <type_traits>

#include "engine/core/Engine.h"
#include "engine/core/PlayerPrefs.h"
#include "game/core/Helper.h"
#include "game/core/RecordAside.h"
#include "game/core/SaveManager.h"
#include "game/core/XmlFieldValue.h"
#include "platform/files/Files.h"

int SaveShow(std::ostream& out) {
  const SaveManager& manager = SaveManager::Instance();
  if (!manager.loadProblem().empty()) out << manager.loadProblem() << "\n";
  SaveState::VisitFields([&](const char* name, auto member) {
    using Member = std::remove_cvref_t<decltype(manager.state.*member)>;
    out << name << " = " << XmlFieldValue<Member>::Format(manager.state.*member) << "\n";
  });
  return manager.loadProblem().empty() ? 0 : 1;
}

int SaveExport(const std::filesystem::path& file, std::ostream& out) {
  SaveManager::Instance();
  if (!platform::files::WriteTextAtomic(file, PlayerPrefs::GetString(SaveManager::SaveKey))) {
    out << "cannot write " << file.string() << "\n";
    return 1;
  }
  out << "exported the player record to " << file.string() << "\n";
  return 0;
}

int SaveImport(const std::filesystem::path& file, std::ostream& out) {
  const std::optional<std::string> text = platform::files::ReadText(file);
  if (!text) {
    out << "cannot read " << file.string() << "\n";
    return 1;
  }
  std::string problem;
  const std::optional<SaveState> record = Helper::Deserialize<SaveState>(*text, &problem);
  if (!record) {
    out << file.string() << " is not a player record: " << (problem.empty() ? "it holds a null record" : problem)
        << "; nothing imported\n";
    return 1;
  }
  SaveManager& manager = SaveManager::Instance();
  const auto backup = KeepRecordTextAside("save-backup", PlayerPrefs::GetString(SaveManager::SaveKey));
  if (!backup) {
    out << "cannot back up the current player record in " << Engine::Current().dataFolder().string()
        << "; nothing imported\n";
    return 1;
  }
  manager.state = *record;
  manager.Save();
  out << "imported the player record from " << file.string() << "\n"
      << "the replaced record is kept in " << backup->string() << "\n";
  return 0;
}
