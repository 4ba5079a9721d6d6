/*
 * Builds HUD scenes as JSON text and tallies control events by entity name. A test joins Element
 * strings with commas, wraps them with Hud, loads the result and calls Count on each control
 * before it injects input. The listeners write into a map that the tests read through CountsOf and
 * TotalPressed.
 */
#pragma once

#include <map>
#include <string>

#include "kits/KitFixture.h"
#include "kits/controls/ScreenControl.h"

// A HUD canvas at 1:1 on the 1280 x 720 screen. Element(...) writes one 100 x 100 element
// centred at a screen point with the components given; PressCounts tallies what each
// control's events do.
class ControlsTest : public KitTest {
 protected:
  // Both anchors sit at the canvas corner (0, 0), so x and y are also the point to give Tap. The
  // components text follows a comma and must not be empty.
  static std::string Element(const std::string& name, int x, int y, const std::string& components) {
    return R"({"name": ")" + name + R"(", "components": [{"type": "RectTransform", "anchorMin": [0, 0],
      "anchorMax": [0, 0], "anchoredPosition": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "sizeDelta": [100, 100]},
      {"type": "Image", "color": "#ffffff40"}, )" +
           components + "]}";
  }
  // Extra entities in more come before the HUD, so non-empty text must end with a comma.
  static std::string Hud(const std::string& elements, const std::string& more = "") {
    return R"({"entities": [)" + more + R"({"id": "hud", "name": "HUD", "components": [{"type": "RectTransform"},
      {"type": "Canvas", "scaleMode": "ConstantPixelSize"}], "children": [)" +
           elements + "]}]}";
  }

  struct Counts {
    int pressed = 0;
    int released = 0;
  };
  void Count(ScreenControl* control) {
    // The listeners keep this reference. It stays valid because a std::map does not move its
    // elements when others are added.
    Counts& counts = counts_[control->entity().name];
    control->onPressed.AddListener([&counts] { ++counts.pressed; });
    control->onReleased.AddListener([&counts] { ++counts.released; });
  }
  // An unknown name gets a new zero tally.
  const Counts& CountsOf(const std::string& name) { return counts_[name]; }
  int TotalPressed() const {
    int total = 0;
    for (const auto& [name, counts] : counts_) total += counts.pressed;
    return total;
  }
  void ResetCounts() {
    // Zeroes the tallies in place; clearing the map would leave the listeners with dangling
    // references.
    for (auto& [name, counts] : counts_) counts = {};
  }

  void Tap(glm::vec2 at) {
    Input::InjectPointerMove(at);
    Input::InjectPointerButton(0, true);
    Run();
    Input::InjectPointerButton(0, false);
    Run();
  }

 private:
  std::map<std::string, Counts> counts_;
};
