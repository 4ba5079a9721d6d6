// Catalogue files load through the asset cache by their fields, with enums by
// name, the asset named by "name", and a "type" that must match when present.
#include <gtest/gtest.h>

#include <fstream>

#include "ContentFixture.h"
#include "engine/core/Assets.h"
#include "engine/core/ContentError.h"
#include "game/content/SuppliesList.h"
#include "game/content/WeaponsList.h"

namespace {

// Members are built in declaration order and the constructor body runs after them, so the types
// are registered once the engine exists and before a test loads anything.
class CatalogueLoader : public ::testing::Test {
 protected:
  CatalogueLoader() { RegisterContentTestTypes(); }
  // The temporary stream closes at the end of the statement, so the text is on disk before the
  // next Load.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
  // Returns the error text, or an empty string when the load succeeds, so a file wrongly accepted
  // shows up as a failed comparison. Exceptions other than ContentError pass through.
  std::string LoadError(const std::string& name) {
    try {
      Assets::Load<WeaponsList>(name);
    } catch (const ContentError& e) {
      return e.what();
    }
    return "";
  }

  // Must stay above the engine, whose options take this folder's path.
  platform::testing::TempFolder folder;
  Engine engine{Engine::Options{folder.Path()}};
};

TEST_F(CatalogueLoader, ReadsFieldsAndEnumsByName) {
  // Buying with Gold makes weaponCost() return the 7 written here; Cash would give the default 50.
  // The empty second weapon exercises the defaults.
  Write("rifles.json", R"({"type": "WeaponsList", "name": "Rifles", "weaponType": "Secondary",
                           "weapons": [{"weaponName": "A", "buyWith": "Gold", "weaponGoldUpgradeCost": 7}, {}]})");
  auto list = Assets::Load<WeaponsList>("rifles.json");
  EXPECT_EQ(list->name, "Rifles");
  EXPECT_EQ(list->path, "rifles.json");
  EXPECT_EQ(list->weaponType, WeaponType::Secondary);
  ASSERT_EQ(list->weapons.size(), 2u);
  EXPECT_EQ(list->weapons[0].weaponCost(), 7);
  EXPECT_EQ(list->weapons[1].weaponRank, 3) << "unwritten fields keep their defaults";
}

TEST_F(CatalogueLoader, WithoutTypeOrNameTheFileStemNamesIt) {
  Write("stock.json", R"({"suppliesInfo": [{"title": "Flares", "buyWith": "Cash"}]})");
  auto list = Assets::Load<SuppliesList>("stock.json");
  EXPECT_EQ(list->name, "stock");
  EXPECT_EQ(list->suppliesInfo.at(0).buyWith, BuyWith::Cash);
}

TEST_F(CatalogueLoader, RefusesWhatIsNotTheCatalogueAskedFor) {
  // Each file has one fault and is loaded as a WeaponsList, so maps.json is refused for its type.
  Write("maps.json", R"({"type": "MapsList", "SoMaps": []})");
  Write("typo.json", R"({"weapons": [{"weaponNmae": "A"}]})");
  Write("enum.json", R"({"weaponType": "Tertiary"})");
  Write("broken.json", R"({"weapons": [)");
  EXPECT_EQ(LoadError("maps.json"), "maps.json: /type: expected \"WeaponsList\", found \"MapsList\"");
  EXPECT_EQ(LoadError("typo.json"),
            "typo.json: /weapons/0/weaponNmae: expected a field of WeaponInfo (no field \"weaponNmae\")");
  EXPECT_EQ(LoadError("enum.json"), "enum.json: /weaponType: expected one of Primary, Secondary, found \"Tertiary\"");
  EXPECT_EQ(LoadError("broken.json"), "broken.json: /: expected well-formed JSON");
}

}  // namespace
