/*
 * Adds the sandbox scene's seven component types to the one registry that TypeRegistry::Get
 * returns; each Register call stands alone, and none passes a result to the next.
 */
#include "demos/sandbox/SandboxTypes.h"

#include "demos/sandbox/SandboxAutoClicker.h"
#include "demos/sandbox/SandboxChaser.h"
#include "demos/sandbox/SandboxCircleMover.h"
#include "demos/sandbox/SandboxReport.h"
#include "demos/sandbox/SandboxShooter.h"
#include "demos/sandbox/SandboxTriggerLamp.h"
#include "demos/sandbox/SandboxWounds.h"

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
