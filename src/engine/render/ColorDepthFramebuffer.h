#pragma once

#include <glm/glm.hpp>

// Makes a framebuffer of `size` with an RGBA8 colour and a 24/8 depth-stencil renderbuffer,
// leaves it bound and writes the three names; true when the framebuffer is complete.
// The caller owns (and releases) the names either way.
bool CreateColorDepthFramebuffer(glm::ivec2 size, unsigned& framebuffer, unsigned& color, unsigned& depth);
