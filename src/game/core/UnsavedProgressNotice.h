#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Text;

// Tells the player, once, that progress cannot be saved: a log line always, and in a windowed run a
// short notice across the top of the screen for a few seconds. Lives on a holder entity that is kept
// across scene loads, so the game does not repeat itself every scene; a save that succeeds again
// arms it for the next failure.
class UnsavedProgressNotice : public Component {
 public:
  static constexpr float kShownSeconds = 4.0f;
  static constexpr std::string_view kNoticeText = "Progress cannot be saved right now.";

  static void Reflect(TypeBuilder<UnsavedProgressNotice>&) {}

  // A write of the player's progress failed for `reason`.
  static void ReportFailedWrite(std::string_view reason);
  // A save went through: the next failure is told again.
  static void ReportSavedAgain();

  bool told() const { return told_; }
  // Seconds of real time the on-screen notice still shows; 0 when none shows.
  float secondsShown() const { return secondsLeft_; }
  void Update() override;

 private:
  static UnsavedProgressNotice& Holder();
  void Tell(std::string_view reason);
  void ShowOnScreen();

  bool told_ = false;
  bool screenPending_ = false;
  float secondsLeft_ = 0.0f;
  Entity* canvas_ = nullptr;
};
