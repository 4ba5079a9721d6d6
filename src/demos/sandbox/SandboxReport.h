#pragma once

#include <string>

#include "engine/core/Reflection.h"

// What a sandbox run did, gathered from the scene's demo components.
struct SandboxTally {
  int frames = 0;
  int agents = 0;           // characters with a chase
  int reached = 0;          // characters that came within reach of the target at least once
  int triggersEntered = 0;  // bodies entering the trigger volumes
  int triggersExited = 0;
  int shots = 0;
  int rayHits = 0;  // shots that struck a standing character
  int headHits = 0;
  int down = 0;  // characters shot down

  // One line, e.g. "sandbox: 600 frames, 6 agents, 4 reached the target,
  // triggers entered 3 exited 2, 4 shots, ray hits 4 (1 head), 2 characters down".
  std::string Summary() const;
};

// Counts the frames the sandbox runs and, when the application quits, prints
// the run's tally as one line on stdout.
// Scene form: {"type": "SandboxReport"}
class SandboxReport : public Component {
 public:
  static void Reflect(TypeBuilder<SandboxReport>& t) {}
  void Update() override { ++frames_; }
  void OnApplicationQuit() override;

  SandboxTally Tally() const;

 private:
  int frames_ = 0;
};
