#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/ClipRecipe.h"

class AudioClip;

// Renders a recipe to mono samples normalised to its peak; `file` names the
// recipe in errors (a bad note sequence throws ContentError).
std::vector<float> RenderRecipe(const ClipRecipe& recipe, const std::string& file);
std::shared_ptr<AudioClip> SynthesizeClip(const ClipRecipe& recipe, const std::string& file);
