#pragma once

class Component;

// Whether a control is on screen for the player: live (its entity active in the hierarchy,
// the component enabled) and drawn by an enabled canvas (the nearest one above it, the
// one that draws it). Panels hide by disabling their canvas, so a control on a hidden
// panel neither shows nor answers its keys.
bool IsControlShown(const Component& control);
