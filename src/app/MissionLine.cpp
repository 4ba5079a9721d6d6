/*
 * Turns a mission's outcome into one line of key=value fields in a fixed order, with small helpers
 * for the result word, the time and the signed gains.
 */
#include "app/MissionLine.h"

#include <cstdio>

namespace {

const char* ResultName(MissionOutcome::Result result) {
  switch (result) {
    case MissionOutcome::Result::Completed: return "completed";
    case MissionOutcome::Result::Failed: return "failed";
    case MissionOutcome::Result::Unfinished: return "unfinished";
  }
  return "unfinished";
}

// The format must take exactly one double, and the text is cut at 63 characters. With "%.7g" a
// time of 41.2 prints as 41.2, without trailing zeros.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// to_string brings its own minus, so only the plus is added: 180 gives "+180", 0 gives "+0".
std::string Signed(int value) { return (value < 0 ? "" : "+") + std::to_string(value); }

}  // namespace

std::string MissionLine(const MissionOutcome& o) {
  return "mission map=" + std::to_string(o.map) + " level=" + std::to_string(o.level) + " kind=" + o.kind +
         " result=" + ResultName(o.result) + " time=" + Format("%.7g", o.time) +
         " zombies=" + std::to_string(o.zombies) + " killed=" + std::to_string(o.killed) +
         " headshots=" + std::to_string(o.headshots) + " humans=" + std::to_string(o.humans) +
         " shots=" + std::to_string(o.shots) + " cash=" + Signed(o.cash) + " gold=" + Signed(o.gold) +
         (o.ads.empty() ? std::string() : " " + o.ads) + " reason=" + (o.reason.empty() ? std::string("-") : "\"" + o.reason + "\"");
}
