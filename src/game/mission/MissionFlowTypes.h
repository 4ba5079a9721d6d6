#pragma once

// Registers the mission flow's components and records (controller, HUD, sequences, radar).
void RegisterMissionFlowTypes();
