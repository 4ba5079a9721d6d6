#pragma once

class Scene;

// An engine service stepped by the frame loop (physics, navigation, animation,
// audio, rendering, input). Systems are created on first use through
// `Engine::System<T>()` and run in ascending `Order()` within each phase.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }
  virtual void PreUpdate() {}          // before any FixedUpdate/Update of the frame (input)
  virtual void FixedStep(float dt) {}  // after the components' FixedUpdate of one physics step
  virtual void PostUpdate() {}         // after Update and routines, before LateUpdate
  virtual void PostLateUpdate() {}     // after LateUpdate
  virtual void Render() {}             // drawing, only in frames that render
  virtual void EndFrame() {}           // after destruction and scene changes
  virtual void OnSceneLoaded(Scene& scene) {}
  virtual void OnSceneUnloading(Scene& scene) {}
  // While a scene loaded in the background waits to go live (built, no hook run
  // yet), called at the end of every frame with it; true once this system has done
  // what it wants done before then. The scene goes live at the end of the first
  // frame in which every system says so.
  virtual bool PrepareActivation(const Scene& staged) { return true; }
};
