#pragma once

namespace admob {

// Where a banner sits on the screen.
enum class AdPosition { Top = 0, Bottom = 1, TopLeft = 2, TopRight = 3, BottomLeft = 4, BottomRight = 5, Center = 6 };

// A banner's size: the standard 320x50, the smart banner (full width, height by screen
// height) or the anchored adaptive banner (the given width, height by the orientation).
struct AdSize {
  enum class Kind { Standard, Smart, AnchoredAdaptive };
  Kind kind = Kind::Standard;
  float widthDp = 320;

  static AdSize Banner() { return {Kind::Standard, 320}; }
  static AdSize SmartBanner() { return {Kind::Smart, 0}; }
  static AdSize AnchoredAdaptive(float widthDp) { return {Kind::AnchoredAdaptive, widthDp}; }
};

// What is asked of the network with a load; this game asks nothing in particular.
struct AdRequest {
  struct Builder {
    AdRequest Build() const { return {}; }
  };
};

}  // namespace admob
