/*
 * Adds the sandbox's components to the shared type registry.
 */
#include "app/sandbox/SandboxTypes.h"

#include "app/sandbox/SandboxAutoClicker.h"
#include "app/sandbox/SandboxChaser.h"
#include "app/sandbox/SandboxCircleMover.h"
#include "app/sandbox/SandboxReport.h"
#include "app/sandbox/SandboxShooter.h"
#include "app/sandbox/SandboxTriggerLamp.h"
#include "app/sandbox/SandboxWounds.h"

// A new sandbox component needs its own Register line here, along with its header above; nothing
// in this function finds types by itself.
void RegisterSandboxTypes() {
  TypeRegistry& types = TypeRegistry::Get();
  types.Register<SandboxCircleMover>();
  types.Register<SandboxChaser>();
  types.Register<SandboxWounds>();
  types.Register<SandboxTriggerLamp>();
  types.Register<SandboxShooter>();
  types.Register<SandboxAutoClicker>();
  types.Register<SandboxReport>();
}
