#pragma once

#include <string>

// How one mission went, as the autoplay player saw it from start to end.
struct MissionOutcome {
  enum class Result { Completed, Failed, Unfinished };
  int map = 0;
  int level = 0;
  std::string kind = "campaign";  // campaign, weapon-trial, extra or super-zombie
  Result result = Result::Unfinished;
  double time = 0.0;  // game seconds from the mission's first frame to its end
  int zombies = 0;    // enemies at the start
  int killed = 0;
  int headshots = 0;
  int humans = 0;  // alive at the end
  int shots = 0;   // rounds the player fired
  int cash = 0;    // what the player record gained
  int gold = 0;
  std::string reason;  // why it failed; empty when it did not
  std::string ads;     // "ads=shown:..,rewarded:..,skipped:..,failed:..", before the reason; empty: left out
};

// The one line printed at the end of each mission, e.g.
// mission map=0 level=0 kind=campaign result=completed time=41.2 zombies=5 killed=5 headshots=2 humans=1 shots=9
// cash=+180 gold=+1 ads=shown:1,rewarded:0,skipped:0,failed:0 reason=-
// (all on one line; a reason is quoted, none is "-").
std::string MissionLine(const MissionOutcome& outcome);
