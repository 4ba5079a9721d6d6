// A copy of the shipped content with one fault at a time: validation names the
// file and the JSON path of the fault.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "game/content/ContentValidation.h"

namespace {

using nlohmann::json;

// One row of the fault table: how to damage a copy of the assets and what validation must then
// say. The row's name becomes the test name suffix, so it has to be unique and made of letters and
// digits.
struct BrokenCase {
  const char* name;
  // Takes the copy by const reference, which is enough because the editing methods of AssetsCopy
  // are const: they change files on disk and not the object.
  std::function<void(const AssetsCopy&)> breakIt;
  // Because it is matched as a prefix, a row may stop early, as "materials/gallery/bark.json:
  // /shader" does, and leave the rest of the wording free.
  const char* expectedLine;  // the start of the problem line
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BrokenCase. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.name; }

// Needs no members: each run builds its own copy and engine in the test body, because the engine
// may only be created once the fault is in place.
class BrokenContent : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenContent, IsReportedWithFileAndPath) {
  // Runs again for every row, which works because registration is idempotent.
  RegisterContentTestTypes();
  // Every row copies the whole assets folder, so a fault cannot leak into the next row. It is
  // declared before the engine and therefore outlives it, keeping the folder in place while the
  // engine is destroyed.
  AssetsCopy copy;
  // The fault must be on disk before the engine opens the folder and validation reads it.
  GetParam().breakIt(copy);
  Engine engine{Engine::Options{copy.root()}};
  // Takes no folder argument, so the engine rooted at the broken copy has to exist at this point.
  const std::vector<std::string> problems = ValidateContent();
  // Contains accepts further problem lines, since one fault can be noticed in several places. The
  // row fails only if no line starts with the expected text.
  EXPECT_THAT(problems, ::testing::Contains(::testing::StartsWith(GetParam().expectedLine)));
}

// These paths have static storage, so the lambdas in the table can use them without a capture and
// still convert to std::function.
const char* kPrimary = "catalogues/primary_weapons.json";
const char* kSecondary = "catalogues/secondary_weapons.json";
const char* kSupplies = "catalogues/supplies.json";
// Shared by several rows and by the report test at the end, which repeats the edit of
// MapWithoutLevels.
const char* kFrostmere = "catalogues/maps/frostmere.json";

// Indices and quoted numbers depend on the shipped files, so reordering or retuning those can
// break rows here. CurrentAboveMax sets only currentZoom to 11 on weapon 3; the 4 and 10 in "4 <=
// 11 <= 10" are that weapon's shipped limits, and the upper one fails. CurrentBelowMin fails the
// lower one, with 15 <= 2 <= 40. FewerMissionScenesThanMaps removes one scene from the build list,
// leaving 2 mission scenes against 3 maps. The last argument names each test after its row.
INSTANTIATE_TEST_SUITE_P(
    OneFaultAtATime, BrokenContent,
    ::testing::Values(
        BrokenCase{"MapWithoutLevels",
                   [](auto& c) { c.Edit(kFrostmere, [](json& d) { d["mapLevels"] = json::array(); }); },
                   "catalogues/maps/frostmere.json: /mapLevels: expected at least one level"},
        BrokenCase{"CurrentAboveMax",
                   [](auto& c) { c.Edit(kPrimary, [](json& d) { d["weapons"][3]["currentZoom"] = 11; }); },
                   "catalogues/primary_weapons.json: /weapons/3/currentZoom: expected minZoom <= currentZoom <= "
                   "maxZoom (4 <= 11 <= 10)"},
        BrokenCase{"CurrentBelowMin",
                   [](auto& c) { c.Edit(kSecondary, [](json& d) { d["weapons"][1]["currentCapcity"] = 2; }); },
                   "catalogues/secondary_weapons.json: /weapons/1/currentCapcity: expected minCapacity <= "
                   "currentCapcity <= maxCapacity (15 <= 2 <= 40)"},
        BrokenCase{"ZoomOutsideTheScope",
                   [](auto& c) { c.Edit(kPrimary, [](json& d) { d["weapons"][5]["maxZoom"] = 25; }); },
                   "catalogues/primary_weapons.json: /weapons/5/maxZoom: expected a zoom from 2 to 20, found 25"},
        BrokenCase{"ThirtyThreeWeapons",
                   [](auto& c) {
                     // Appends copies of the first weapon until there are 33, one past the limit
                     // of 32. The repeated entries may cause other problem lines, which the test
                     // tolerates. The NoWeapons row covers the other end of the range with 0.
                     c.Edit(kSecondary, [](json& d) {
                       while (d["weapons"].size() < 33) d["weapons"].push_back(d["weapons"][0]);
                     });
                   },
                   "catalogues/secondary_weapons.json: /weapons: expected 1 to 32 weapons, found 33"},
        BrokenCase{"NoWeapons", [](auto& c) { c.Edit(kSecondary, [](json& d) { d["weapons"] = json::array(); }); },
                   "catalogues/secondary_weapons.json: /weapons: expected 1 to 32 weapons, found 0"},
        BrokenCase{"DuplicateSupplyTitles",
                   [](auto& c) { c.Edit(kSupplies, [](json& d) { d["suppliesInfo"][1]["title"] = "Radar Cells"; }); },
                   "catalogues/supplies.json: /suppliesInfo/1/title: expected a title no other supply uses"},
        BrokenCase{
            "RadarCellsNotFirst",
            [](auto& c) { c.Edit(kSupplies, [](json& d) { std::swap(d["suppliesInfo"][0], d["suppliesInfo"][1]); }); },
            "catalogues/supplies.json: /suppliesInfo/1/supplyType: expected radar cells listed first"},
        BrokenCase{"MisspeltField",
                   [](auto& c) {
                     // Renames a key in two steps. The value is copied to the misspelt key before
                     // the right one is erased, as reading it afterwards would give null. The
                     // expected line points at the unknown key, not at the absent weaponRank.
                     c.Edit(kPrimary, [](json& d) {
                       d["weapons"][0]["weaponRnak"] = d["weapons"][0]["weaponRank"];
                       d["weapons"][0].erase("weaponRank");
                     });
                   },
                   "catalogues/primary_weapons.json: /weapons/0/weaponRnak: expected a field of WeaponInfo"},
        BrokenCase{"UnknownCurrency",
                   [](auto& c) { c.Edit(kPrimary, [](json& d) { d["weapons"][2]["buyWith"] = "Diamonds"; }); },
                   "catalogues/primary_weapons.json: /weapons/2/buyWith: expected one of Cash, Gold"},
        BrokenCase{"BadJson", [](auto& c) { c.WriteText(kSupplies, R"({"type": "SuppliesList", "suppliesInfo": [)"); },
                   "catalogues/supplies.json: /: expected well-formed JSON"},
        BrokenCase{"CatalogueWithoutType", [](auto& c) { c.Edit(kSupplies, [](json& d) { d.erase("type"); }); },
                   "catalogues/supplies.json: /type: expected the name of the catalogue's type"},
        BrokenCase{"WeaponListsSharingAName",
                   [](auto& c) { c.Edit(kSecondary, [](json& d) { d["name"] = "PrimaryWeapons"; }); },
                   "catalogues/secondary_weapons.json: /name: expected a name no other weapon list uses"},
        BrokenCase{"TwoPrimaryLists", [](auto& c) { c.Edit(kSecondary, [](json& d) { d["weaponType"] = "Primary"; }); },
                   "catalogues/secondary_weapons.json: /weaponType: expected Secondary"},
        BrokenCase{"FewerMissionScenesThanMaps",
                   [](auto& c) { c.Edit("build.json", [](json& d) { d["scenes"].erase(4); }); },
                   "catalogues/maps.json: /SoMaps: expected one map per mission scene after the menu in build.json "
                   "(2), found 3 maps"},
        BrokenCase{"SpawnPointMissingFromThePrefab",
                   [](auto& c) {
                     // The level's characters are types this program does not know: a bare level stands in.
                     c.Edit("prefabs/levels/map1_level1.json",
                            [](json& d) { d = {{"name", "Level"}, {"children", {{{"name", "PlayerSpawn"}}}}}; });
                     c.Edit(kFrostmere, [](json& d) { d["mapLevels"][1]["PlayerSpawnPosition"] = "Tower/Top"; });
                   },
                   "catalogues/maps/frostmere.json: /mapLevels/1/PlayerSpawnPosition: expected a child path inside "
                   "prefabs/levels/map1_level1.json"},
        BrokenCase{"BrokenLevelPrefab",
                   [](auto& c) { c.Edit("prefabs/levels/map0_level0.json", [](json& d) { d["scale"] = "big"; }); },
                   "prefabs/levels/map0_level0.json: /scale: expected an array of 3 numbers"},
        BrokenCase{"BrokenMissionScene",
                   [](auto& c) {
                     // Only the type name is altered, so the scene is still well-formed JSON. The
                     // indices 1 and 0 used here return in the reported path
                     // /entities/1/components/0/type.
                     c.Edit("scenes/map1.json", [](json& d) { d["entities"][1]["components"][0]["type"] = "Camra"; });
                   },
                   "scenes/map1.json: /entities/1/components/0/type: expected a component type, found \"Camra\""},
        BrokenCase{"NoSupplies", [](auto& c) { c.Edit(kSupplies, [](json& d) { d["suppliesInfo"] = json::array(); }); },
                   "catalogues/supplies.json: /suppliesInfo: expected at least one supply, found none"},
        BrokenCase{
            "NegativeSupplyPrice",
            [](auto& c) { c.Edit(kSupplies, [](json& d) { d["suppliesInfo"][1]["purchaseCost"] = -250; }); },
            "catalogues/supplies.json: /suppliesInfo/1/purchaseCost: expected a price of at least 0, found -250"},
        BrokenCase{
            "UnknownSupplyType",
            [](auto& c) { c.Edit(kSupplies, [](json& d) { d["suppliesInfo"][1]["supplyType"] = 9; }); },
            "catalogues/supplies.json: /suppliesInfo/1/supplyType: expected one of RadarCells, SpankyBars, found 9"},
        BrokenCase{"NegativeUpgradeCost",
                   [](auto& c) { c.Edit(kPrimary, [](json& d) { d["weapons"][0]["weaponGoldUpgradeCost"] = -5; }); },
                   "catalogues/primary_weapons.json: /weapons/0/weaponGoldUpgradeCost: expected a cost of at least 0"},
        BrokenCase{"NoFireRate", [](auto& c) { c.Edit(kSecondary, [](json& d) { d["weapons"][2]["fireRate"] = 0; }); },
                   "catalogues/secondary_weapons.json: /weapons/2/fireRate: expected a fire rate above 0, found 0"},
        BrokenCase{
            "LevelWithoutZombies",
            [](auto& c) { c.Edit(kFrostmere, [](json& d) { d["mapLevels"][2]["requiredZombies"] = 0; }); },
            "catalogues/maps/frostmere.json: /mapLevels/2/requiredZombies: expected a zombie count of at least 1"},
        BrokenCase{"BrokenGalleryScene",
                   [](auto& c) { c.WriteText("scenes/gallery.json", R"({"entities": [{"name": 1}]})"); },
                   "scenes/gallery.json: /entities/0/name: expected a text"},
        BrokenCase{"BrokenSceneOutsideTheBuildList",
                   [](auto& c) { c.WriteText("scenes/extra.json", R"({"entities": [)"); },
                   "scenes/extra.json: /: expected well-formed JSON"},
        BrokenCase{"BrokenClip",
                   [](auto& c) { c.Edit("animations/humanoid/walk.json", [](json& d) { d["length"] = "long"; }); },
                   "animations/humanoid/walk.json: /length: expected a number"},
        BrokenCase{"ControllerNamingAMissingClip",
                   [](auto& c) {
                     // The clip field keeps its proper type, a text, so the fault lies purely in
                     // naming a file that is not there. The report belongs to the controller and
                     // not to the clip.
                     c.Edit("animations/humanoid_controller.json",
                            [](json& d) { d["states"][0]["clip"] = "animations/humanoid/nap.json"; });
                   },
                   "animations/humanoid_controller.json: /states/0/clip: expected an existing asset"},
        BrokenCase{"BrokenAudioRecipe",
                   [](auto& c) { c.Edit("audio/gunshot.json", [](json& d) { d["duration"] = "short"; }); },
                   "audio/gunshot.json: /duration: expected a number"},
        BrokenCase{"BrokenMaterial",
                   [](auto& c) { c.Edit("materials/gallery/bark.json", [](json& d) { d["shader"] = "glossy"; }); },
                   "materials/gallery/bark.json: /shader"},
        BrokenCase{"BrokenTextureRecipe",
                   [](auto& c) { c.Edit("textures/gallery/bricks.json", [](json& d) { d["size"] = "big"; }); },
                   "textures/gallery/bricks.json: /size"},
        BrokenCase{"TruncatedPicture",
                   [](auto& c) { std::filesystem::resize_file(c.root() / "textures/catalogues/supplies.png", 100); },
                   "textures/catalogues/supplies.png: /: "},
        BrokenCase{
            "BrokenSprite",
            [](auto& c) { c.Edit("sprites/catalogues/maps/level_button.json", [](json& d) { d["rect"] = "x"; }); },
            "sprites/catalogues/maps/level_button.json: /rect"},
        BrokenCase{"TruncatedFont",
                   [](auto& c) { std::filesystem::resize_file(c.root() / "fonts/DejaVuSans.ttf", 2000); },
                   "fonts/DejaVuSans.ttf: /: expected a TrueType font"},
        BrokenCase{"MissingSceneOfTheBuildList",
                   [](auto& c) { std::filesystem::remove(c.root() / "scenes/map2.json"); },
                   "scenes/map2.json: /: expected a readable file"}),
    [](const auto& info) { return std::string(info.param.name); });

// A fault reached twice (the map file itself, and the catalogue listing it) is one line.
TEST(BrokenContentReport, NamesEachProblemOnce) {
  RegisterContentTestTypes();
  AssetsCopy copy;
  // The same fault as the MapWithoutLevels row, but here the number of reports matters as well as
  // the text.
  copy.Edit(kFrostmere, [](json& d) { d["mapLevels"] = json::array(); });
  Engine engine{Engine::Options{copy.root()}};
  // A plain string inside Contains must equal the whole line, unlike the prefix match above.
  // Times(1) then fails both when the line is absent and when it appears twice.
  EXPECT_THAT(ValidateContent(),
              ::testing::Contains("catalogues/maps/frostmere.json: /mapLevels: expected at least one level").Times(1));
}

}  // namespace
