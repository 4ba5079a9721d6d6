#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

class Button;
class Entity;
class Image;
class RectTransform;
class Text;

// Draws what the simulated ad networks show, on a canvas above every other: each banner
// strip at its place and size, and the full-screen ad (an interstitial whose Close comes
// after a delay, or a rewarded video with its countdown, Skip while it runs and Close at
// its end). Every ad is marked as a test ad of this game. Its buttons are the viewer's
// presses; the screen's size comes from its canvas. Kept with the ads manager.
class AdScreenPresenter : public Component {
 public:
  static constexpr const char* kEntityName = "Ad Screen";

  static void Reflect(TypeBuilder<AdScreenPresenter>&) {}
  void Awake() override;
  void LateUpdate() override;

 private:
  struct Strip {
    RectTransform* rect = nullptr;
    Text* label = nullptr;
  };
  void Build();
  Strip& StripAt(size_t index);
  void ShowBanners();
  void ShowFullScreenAd();
  void FollowScreenSize();

  RectTransform* root_ = nullptr;
  std::vector<Strip> strips_;
  Entity* fullScreen_ = nullptr;
  Text* title_ = nullptr;
  Text* countdown_ = nullptr;
  Image* progress_ = nullptr;
  Button* close_ = nullptr;
  Button* skip_ = nullptr;
};
