#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/UiRect.h"

class RectTransform;

// A UI panel's banner controller: four states, "TopBannerShow", "TopBannerHide",
// "BottomBannerShow" and "BottomBannerHide", that slide the panel down clear of a top
// banner, up clear of a bottom one, or back to where it rests. The room is the banner's
// height on screen (else `bannerRoom` canvas units), and the slide runs on wall time, so
// a panel of a frozen world (the pause panel) still moves. A panel too tall to move
// (`squeeze`) instead shrinks about its far edge, so that edge stays put, by as much as the
// banner reaches into it where it rests.
class BannerPanelAnimator : public Component {
 public:
  float bannerRoom = 60;
  float slideSeconds = 0.25f;
  bool squeeze = false;

  static void Reflect(TypeBuilder<BannerPanelAnimator>& t);

  void Awake() override;
  void Update() override;

  void Play(const std::string& stateName);
  const std::string& currentStateName() const { return state_; }
  // The panel's offset from where it is placed, in canvas units (y up).
  glm::vec2 offset() const { return offset_; }

 private:
  float RoomInCanvasUnits() const;
  void AimAtState();
  void Place();
  float RoomTaken(float room, bool bottomBanner) const;
  UiRect CanvasBounds() const;
  float SqueezeFactor() const;
  glm::vec2 SqueezeShift() const;

  RectTransform* rect_ = nullptr;
  glm::vec2 applied_{0};      // the offset now added to the panel's placement
  glm::vec2 lastWritten_{0};  // the position this controller last left the panel at
  float appliedFactor_ = 1;   // the share of the panel's own scale this controller took away
  float appliedRoom_ = 0;     // the room a squeeze took, as the panel now stands
  glm::vec2 offset_{0};       // the room taken: up for a bottom banner, down for a top one
  glm::vec2 target_{0};
  std::string state_ = "TopBannerHide";
};
