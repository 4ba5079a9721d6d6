/*
 * Gathers the run's result on demand from counters that the other sandbox components keep for
 * themselves. Tally walks the chasers, lamps, shooters and wounds and adds up their numbers,
 * Summary turns the sums into one line, and quitting prints it. Only the frame count is kept by
 * the report itself.
 */
#include "demos/sandbox/SandboxReport.h"

#include <iostream>

#include "demos/sandbox/SandboxChaser.h"
#include "demos/sandbox/SandboxShooter.h"
#include "demos/sandbox/SandboxTriggerLamp.h"
#include "demos/sandbox/SandboxWounds.h"
#include "engine/core/World.h"

namespace {

// Only a count of 1 takes the singular, so zero reads "0 shots".
std::string Plural(int count, const std::string& one, const std::string& many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

}  // namespace

std::string SandboxTally::Summary() const {
  return "sandbox: " + Plural(frames, "frame", "frames") + ", " + Plural(agents, "agent", "agents") + ", " +
         std::to_string(reached) + " reached the target, triggers entered " + std::to_string(triggersEntered) +
         " exited " + std::to_string(triggersExited) + ", " + Plural(shots, "shot", "shots") + ", ray hits " +
         std::to_string(rayHits) + " (" + Plural(headHits, "head", "heads") + "), " +
         Plural(down, "character", "characters") + " down";
}

void SandboxReport::OnApplicationQuit() { std::cout << Tally().Summary() << std::endl; }

// Starts from an empty tally on each call, so calling it again does not count anything twice.
SandboxTally SandboxReport::Tally() const {
  SandboxTally tally;
  tally.frames = frames_;
  for (const SandboxChaser* chaser : FindObjectsOfType<SandboxChaser>(true)) {
    ++tally.agents;
    if (chaser->reachedTarget()) ++tally.reached;
  }
  for (const SandboxTriggerLamp* lamp : FindObjectsOfType<SandboxTriggerLamp>(true)) {
    // Entries are summed per lamp: one body that enters two volumes counts as two.
    tally.triggersEntered += lamp->entered();
    tally.triggersExited += lamp->exited();
  }
  for (const SandboxShooter* shooter : FindObjectsOfType<SandboxShooter>(true)) {
    tally.shots += shooter->shots();
    // Takes the shooter's character hits, so shots that struck the ground are left out.
    tally.rayHits += shooter->characterHits();
    tally.headHits += shooter->headHits();
  }
  for (const SandboxWounds* wounds : FindObjectsOfType<SandboxWounds>(true)) {
    if (wounds->down()) ++tally.down;
  }
  return tally;
}
