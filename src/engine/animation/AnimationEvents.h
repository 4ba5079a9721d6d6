#pragma once

class Entity;
struct ClipEvent;
class AnimationClip;

// Calls the event's operation on each live component of `entity` whose type
// offers it. Logs an error when none does.
void InvokeAnimationEvent(Entity& entity, const AnimationClip& clip, const ClipEvent& event);
