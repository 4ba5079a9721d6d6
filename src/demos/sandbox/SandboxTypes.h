#pragma once

// Registers the sandbox scene's demo components (scenes/sandbox.json) with the
// type registry; once per process, after RegisterEngineTypes.
void RegisterSandboxTypes();
