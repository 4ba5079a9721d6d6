#pragma once

// Registers the animation components, the clip and controller records, and the
// loaders of clip and controller assets.
void RegisterAnimationTypes();
