#pragma once

// Registers the UI library's components and the font loader.
void RegisterUiTypes();
