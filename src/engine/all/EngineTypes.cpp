/*
 * Gathers engine start-up into two calls. RegisterEngineTypes runs each library's registration and
 * needs no engine, while InstallEngineServices works on the one engine it is given. The latter
 * sets up navigation first, then the camera views for animation and steering.
 */
#include "engine/all/EngineTypes.h"

#include "engine/all/CameraAnimationViews.h"
#include "engine/all/CameraSteeringViews.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/input/InputTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/render/particles/ParticleTypes.h"
#include "engine/ui/UiTypes.h"

void RegisterEngineTypes() {
  RegisterInputTypes();
  RegisterRenderTypes();
  RegisterParticleTypes();
  RegisterUiTypes();
  RegisterPhysicsTypes();
  RegisterNavigationTypes();
  RegisterAnimationTypes();
  RegisterAudioTypes();
}

void InstallEngineServices(Engine& engine) {
  InstallNavigation(engine);
  InstallCameraAnimationViews(engine);
  InstallCameraSteeringViews(engine);
}
