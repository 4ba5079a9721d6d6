/*
 * Pins down the XML form of SaveState in both directions: the exact text written, and how much
 * variation the reader accepts before it reports a problem. Most tests edit the default record
 * with Replaced() and read it with ReadBack(), which fails the test if no record comes out.
 * Refused input is passed to Deserialize directly, because there the problem text is what counts.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "game/core/Helper.h"
#include "game/core/SaveState.h"

namespace {

// Compared character for character, so field order, indentation and the missing newline at the end
// all matter. The declaration says utf-16 although the text is held in a narrow string, so the
// reader must not decode it by that label.
constexpr std::string_view kDefaultRecord = R"(<?xml version="1.0" encoding="utf-16"?>
<SaveState xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema">
  <golds>0</golds>
  <cash>0</cash>
  <unlockedMap>1</unlockedMap>
  <selectedMap>0</selectedMap>
  <selectedLevel>0</selectedLevel>
  <ownedPrimaryWeapon>0</ownedPrimaryWeapon>
  <selectedPrimaryWeapon>0</selectedPrimaryWeapon>
  <ownedSecondaryWeapon>0</ownedSecondaryWeapon>
  <selectedSecondaryWeapon>0</selectedSecondaryWeapon>
  <sniperActualZoom>0</sniperActualZoom>
  <rifleActualZoom>0</rifleActualZoom>
  <radarCells>3</radarCells>
  <spankyBars>3</spankyBars>
  <isExtraMissionSelected>false</isExtraMissionSelected>
  <isTrailMissionSelected>false</isTrailMissionSelected>
  <isTrailMissionCompleted>false</isTrailMissionCompleted>
  <isFirstTimeTrialMission>true</isFirstTimeTrialMission>
  <isSuperZombieMissionSelected>false</isSuperZombieMissionSelected>
  <isCompainMissionSelected>false</isCompainMissionSelected>
  <currentExtraScene>0</currentExtraScene>
  <currentTrailScene>0</currentTrailScene>
  <trailMissionSelectedWeapon>0</trailMissionSelectedWeapon>
  <lastChestOpenned>0</lastChestOpenned>
  <remainingEnergyBars>0</remainingEnergyBars>
  <gameExitTime>0</gameExitTime>
  <currentRank>1</currentRank>
  <currentXP>0</currentXP>
  <previousXP>0</previousXP>
  <sensitivityMultiplyer>0.06</sensitivityMultiplyer>
  <IsSoundOn>true</IsSoundOn>
  <IsMusicOn>true</IsMusicOn>
  <secreteBoxReward>0</secreteBoxReward>
  <isPlayingFirstTime>true</isPlayingFirstTime>
  <isMapSelectedFirstTime>false</isMapSelectedFirstTime>
  <gameLoadTime>0</gameLoadTime>
</SaveState>)";

// Changes the first match only. A pattern that is not found fails the test, since the unchanged
// text could otherwise let a case pass without testing anything.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  const size_t at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) text.replace(at, from.size(), to);
  return text;
}

SaveState ReadBack(std::string_view text) {
  std::string problem;
  const std::optional<SaveState> record = Helper::Deserialize<SaveState>(text, &problem);
  EXPECT_TRUE(record.has_value()) << problem;
  // Falls back to defaults so that the test can go on after the failure has been reported.
  return record.value_or(SaveState{});
}

TEST(SaveStateXml, TheDefaultRecordHasTheExactStoredForm) { EXPECT_EQ(Helper::Serialize(SaveState{}), kDefaultRecord); }

TEST(SaveStateXml, ReadsEveryFieldBackAsWritten) {
  SaveState record;
  record.golds = -7;
  record.cash = 2147483647;
  record.unlockedMap = std::numeric_limits<int32_t>::min();
  record.selectedLevel = 4;
  record.rifleActualZoom = 3.5f;
  record.isCompainMissionSelected = true;
  record.IsMusicOn = false;
  // 2^63 + 12345 = 9223372036854788153, which does not fit a signed 64-bit number.
  record.lastChestOpenned = (uint64_t{1} << 63) + 12345;
  record.gameLoadTime = 99;
  const std::string text = Helper::Serialize(record);
  EXPECT_NE(text.find("<lastChestOpenned>9223372036854788153</lastChestOpenned>"), std::string::npos);
  EXPECT_NE(text.find("<unlockedMap>-2147483648</unlockedMap>"), std::string::npos);
  // Writing the record again and comparing the text covers every field at once, including those
  // not set above.
  EXPECT_EQ(Helper::Serialize(ReadBack(text)), text);
  EXPECT_EQ(ReadBack(text).lastChestOpenned, record.lastChestOpenned);
}

TEST(SaveStateXml, FloatsComeBackBitForBit) {
  // Covers values that short decimal text tends to lose: negative zero, the smallest subnormal,
  // the largest finite float, 2^24 and a repeating fraction, along with the infinities and NaN.
  for (const float value :
       {0.06f, 0.1f, -0.0f, 1e-45f, 3.4028235e38f, 16777216.0f, 1.0f / 3.0f, std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(), std::numeric_limits<float>::quiet_NaN()}) {
    SaveState record;
    record.sensitivityMultiplyer = value;
    const float read = ReadBack(Helper::Serialize(record)).sensitivityMultiplyer;
    // NaN never equals itself and its bits need not survive the text form, so only its being NaN
    // is checked.
    if (std::isnan(value)) {
      EXPECT_TRUE(std::isnan(read));
    } else {
      // The bits are compared because -0.0f == 0.0f is true and would hide a lost sign.
      EXPECT_EQ(std::bit_cast<uint32_t>(read), std::bit_cast<uint32_t>(value)) << value;
    }
  }
}

TEST(SaveStateXml, AcceptsTheOtherNamespaceOrderMissingAndUnknownElements) {
  std::string text =
      Replaced(std::string(kDefaultRecord),
               R"(xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xmlns:xsd="http://www.w3.org/2001/XMLSchema")",
               R"(xmlns:xsd="http://www.w3.org/2001/XMLSchema" xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance")");
  // An unknown element beside a known one must be skipped without disturbing the 250.
  text = Replaced(text, "<cash>0</cash>", "<cash>250</cash><bonusLevel>9</bonusLevel>");
  // With its element gone, the field has to keep the default from SaveState.
  text = Replaced(text, "\n  <gameLoadTime>0</gameLoadTime>", "");
  text = Replaced(text, "<gameExitTime>0</gameExitTime>", "<gameExitTime>12.5</gameExitTime>");
  // Line breaks and spaces around a number are ignored, so this reads as 4.
  text = Replaced(text, "<currentRank>1</currentRank>", "<currentRank>\n    4\n  </currentRank>");

  const SaveState record = ReadBack(text);
  EXPECT_EQ(record.cash, 250);
  EXPECT_EQ(record.gameExitTime, 12.5f);
  EXPECT_EQ(record.currentRank, 4);
  EXPECT_EQ(record.gameLoadTime, 0);
  EXPECT_EQ(record.radarCells, 3);
}

TEST(SaveStateXml, ElementsAreMatchedByNameInAnyOrder) {
  const SaveState record = ReadBack(
      "<SaveState><IsSoundOn>false</IsSoundOn><golds>5</golds><sensitivityMultiplyer>1E-2</sensitivityMultiplyer>"
      "</SaveState>");
  EXPECT_FALSE(record.IsSoundOn);
  EXPECT_EQ(record.golds, 5);
  EXPECT_EQ(record.sensitivityMultiplyer, 0.01f);
  EXPECT_TRUE(record.IsMusicOn);
}

TEST(SaveStateXml, DamagedTextIsReportedNotThrown) {
  struct Case {
    std::string text;
    std::string problemMentions;
  };
  // Each case needs a hint that lets a person find the damage: the line, the element or the
  // expected kind of number. 2147483648 is one above the 32-bit maximum, and 0,5 has a comma where
  // a decimal point is required. An empty element is refused for a number, although a missing one
  // is accepted.
  const std::vector<Case> cases = {
      {"", "no root"},
      {"not xml at all", "text outside"},
      {std::string(kDefaultRecord.substr(0, 300)), "line"},
      {"<PlayerState><golds>1</golds></PlayerState>", "<PlayerState>"},
      {Replaced(std::string(kDefaultRecord), "<golds>0</golds>", "<golds>12a</golds>"), "<golds> holds \"12a\""},
      {Replaced(std::string(kDefaultRecord), "<cash>0</cash>", "<cash>2147483648</cash>"), "32-bit whole number"},
      {Replaced(std::string(kDefaultRecord), "<lastChestOpenned>0</lastChestOpenned>",
                "<lastChestOpenned>-1</lastChestOpenned>"),
       "unsigned 64-bit"},
      {Replaced(std::string(kDefaultRecord), "<IsSoundOn>true</IsSoundOn>", "<IsSoundOn>yes</IsSoundOn>"),
       "true or false"},
      {Replaced(std::string(kDefaultRecord), "<currentXP>0</currentXP>", "<currentXP />"), "<currentXP>"},
      {Replaced(std::string(kDefaultRecord), "<previousXP>0</previousXP>", "<previousXP>0,5</previousXP>"),
       "floating-point"},
  };
  for (const Case& c : cases) {
    // A new string for each case, so a message left by the previous one cannot satisfy the check.
    std::string problem;
    EXPECT_FALSE(Helper::Deserialize<SaveState>(c.text, &problem).has_value()) << c.text;
    EXPECT_NE(problem.find(c.problemMentions), std::string::npos) << problem;
  }
}

TEST(SaveStateXml, ANullRootHoldsNoRecordAndNoProblem) {
  std::string problem;
  const auto record = Helper::Deserialize<SaveState>(
      R"(<?xml version="1.0" encoding="utf-16"?><SaveState xmlns:xsi="http://www.w3.org/2001/XMLSchema-instance" xsi:nil="true" />)",
      &problem);
  // No record together with an empty problem is how a null root is told apart from damaged text,
  // so callers must check for both.
  EXPECT_FALSE(record.has_value());
  EXPECT_TRUE(problem.empty()) << problem;
}

}  // namespace
