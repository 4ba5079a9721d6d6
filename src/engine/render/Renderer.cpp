/*
 * Sets the GL state around each step of a frame and leaves the drawing itself to a mesh pass and a
 * sprite pass. BeginFrame has to come first: it stores the target size and a pointer to the
 * occluder list, which must stay alive because DrawCamera reads it later. Warm-up is a separate
 * path that binds its own framebuffer and puts depth and blend state back when it ends.
 */
#include "engine/render/Renderer.h"

#include <epoxy/gl.h>

// The sprite pass is not built when the mesh pass fails, so `error` keeps the first failure.
bool Renderer::Build(std::string* error) { return meshes_.Build(error) && sprites_.Build(error); }

void Renderer::BeginFrame(unsigned framebuffer, glm::ivec2 size, const std::vector<const UiDrawList*>& occluders) {
  size_ = size;
  occluders_ = &occluders;
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, size.x, size.y);
  // glClear obeys the scissor box and the write masks, so they are opened first or parts of the
  // last frame would stay.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Renderer::Clear(const CameraView& view) {
  if (view.clear == CameraClear::Nothing) return;
  // glClear ignores the viewport; the scissor box is what keeps one camera from wiping the others'
  // areas.
  glEnable(GL_SCISSOR_TEST);
  glScissor(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
  glDepthMask(GL_TRUE);
  if (view.clear == CameraClear::SolidColor) {
    glClearColor(view.background.r, view.background.g, view.background.b, view.background.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else {
    // Keeps the colours already drawn, so this camera's scene goes on top of them with fresh
    // depth.
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  glDisable(GL_SCISSOR_TEST);
}

void Renderer::DrawCamera(const CameraView& view, const DrawQueue& queue, const SceneLighting& lighting,
                          const std::vector<const UiDrawList*>& worldUi,
                          const std::vector<const ParticleSystem*>& particles, RenderStats& stats) {
  Clear(view);
  // Must follow the clear, which would erase the occluders' depth, and come before the viewport
  // call, as it sets the viewport to the whole target.
  sprites_.DrawUiOccluders(*occluders_, size_);
  glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
  glEnable(GL_DEPTH_TEST);
  meshes_.Begin(queue, view, lighting);
  meshes_.Draw(queue, {DrawStage::Opaque}, stats);
  sprites_.DrawWorldUi(worldUi, view, stats);
  sprites_.DrawParticles(particles, view, stats);
  meshes_.Draw(queue, {DrawStage::Transparent, DrawStage::SeeThrough}, stats);
  // World canvases and particles turn depth writes off and blending on, so the state is put back
  // for what follows.
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
}

void Renderer::DrawScreenUi(const std::vector<const UiDrawList*>& lists, glm::ivec2 size, RenderStats& stats) {
  sprites_.DrawScreenUi(lists, size, stats);
}

void Renderer::BeginWarmUp(unsigned framebuffer) {
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, 1, 1);
  glDisable(GL_SCISSOR_TEST);
  glEnable(GL_DEPTH_TEST);
  meshes_.BeginWarmUp();
}

void Renderer::EndWarmUp() {
  meshes_.EndWarmUp();
  glDepthMask(GL_TRUE);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
}

void Renderer::WarmUp(unsigned framebuffer, const std::vector<RenderObject>& objects,
                      const std::vector<const UiDrawList*>& screenUi, const std::vector<const UiDrawList*>& worldUi) {
  BeginWarmUp(framebuffer);
  meshes_.WarmUp(objects);
  sprites_.WarmUp(screenUi, worldUi);
  EndWarmUp();
}
