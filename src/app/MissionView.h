#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

class Entity;

// What the autoplay player sees of a running mission at the start of a frame: what a
// person sees on screen (the panels up, the counters, the characters in the world) read
// from the mission's components.
struct MissionView {
  struct Character {
    Ref<Entity> entity;
    glm::vec3 aimPoint{0.0f};  // an enemy's head (else its body), a human's body
    glm::vec3 position{0.0f};
  };
  bool inMission = false;  // a mission controller runs in the active scene
  int map = 0;
  int level = 0;
  std::string kind;      // campaign, weapon-trial, extra or super-zombie (from the player record)
  bool playing = false;  // the player rig is active and the opening is over
  bool bulletCamera = false;
  bool completed = false;
  bool failed = false;
  int zombiesLeft = 0;
  int killed = 0;
  int headshots = 0;
  int humansAlive = 0;
  std::string failReason;  // "You killed human" or "Human killed by Animal"
  // The player's eye and weapon.
  bool hasCamera = false;
  glm::vec3 eye{0.0f};
  glm::vec3 forward{0.0f, 0.0f, -1.0f};
  float range = 1000.0f;
  uint32_t hitLayers = ~0u;
  int roundsLeft = 0;
  int shotsFired = 0;  // by the weapon in hand, since it was made
  bool readyToFire = false;
  bool rapidFire = false;  // the weapon in hand is the quick-firing rifle, not the sniper's
  bool reloading = false;
  bool zoomed = false;
  std::vector<Character> enemies;  // alive
  std::vector<Character> humans;   // alive
  // The record's balance now.
  int cash = 0;
  int gold = 0;
};

// Reads the active scene's mission; `inMission` is false outside one.
MissionView LookAtMission();

// What the rifle's ray from the eye along `forward` would hit first: the character it
// belongs to (an enemy or a human; null for scenery or nothing), and whether it is an
// enemy's head.
struct SightLine {
  Entity* character = nullptr;
  bool enemy = false;
  bool head = false;
};
SightLine LookAlong(const MissionView& view, const glm::vec3& eye, const glm::vec3& direction);
