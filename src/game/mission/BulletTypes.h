#pragma once

// Registers the shots' and bullet camera's reflected types with the type registry.
void RegisterBulletTypes();
