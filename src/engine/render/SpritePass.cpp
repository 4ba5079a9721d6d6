/*
 * Draws canvases and particles as textured, coloured triangles, refilling its vertex buffers for
 * each list or batch. Build must succeed before any draw. Screen and world canvases share DrawList
 * and differ in the GL state and transform set up before it, while particles of all systems are
 * packed into one buffer. The occluder step uses a second program that lays down depth ahead of
 * the scene, and WarmUp issues tiny draws in each of these states. GL state set here outlives the
 * calls, so each draw path sets up what it needs.
 */
#include "engine/render/SpritePass.h"

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Entity.h"
#include "engine/render/GpuContext.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/Texture.h"
#include "engine/render/UiScissor.h"
#include "engine/render/VertexLayout.h"

namespace {

// The default particle image: a white dot fading out to its rim.
std::shared_ptr<Texture> SoftDot() {
  constexpr int kSize = 32;
  std::vector<uint8_t> rgba(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Maps pixel centres to -1..1. Pixel (15, 15) lies 0.044 from the centre, so its alpha is
      // 0.956 squared times 255, or 232; a corner lies beyond 1 and clamps to 0.
      const glm::vec2 d = (glm::vec2(x, y) + 0.5f) / (kSize * 0.5f) - 1.0f;
      const float a = glm::clamp(1.0f - glm::length(d), 0.0f, 1.0f);
      rgba[(y * kSize + x) * 4 + 3] = static_cast<uint8_t>(a * a * 255.0f);
    }
  }
  auto texture = Texture::FromPixels(kSize, kSize, std::move(rgba));
  // Keeps filtering at a quad's edge from reaching round to the opposite side of the image.
  texture->wrap = Texture::Wrap::Clamp;
  return texture;
}

void AlphaBlending() {
  glEnable(GL_BLEND);
  // Alpha has its own factors so an opaque target stays opaque: source alpha 0.5 over 1 gives 0.5
  // + 1 * 0.5 = 1, where the colour factors would give 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void ApplyScissor(const UiClip& clip, const glm::mat4& toClipSpace, const glm::ivec4& viewport) {
  if (!clip.enabled) {
    glDisable(GL_SCISSOR_TEST);
    return;
  }
  // The box is worked out from the same transform the vertices use, so the clip follows the
  // canvas.
  const glm::ivec4 box = UiScissor(clip, toClipSpace, viewport);
  glEnable(GL_SCISSOR_TEST);
  glScissor(box.x, box.y, box.z, box.w);
}

// With no depth test, draw order alone decides what lies on top.
void ScreenUiState() {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  AlphaBlending();
}

// World canvases and particles: depth-tested against the scene, never writing depth.
void WorldState() {
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  AlphaBlending();
}

// The additive mode adds colour scaled by alpha and leaves the target's alpha as it was. It
// changes only the blend function, so blending must already be enabled.
void ParticleBlending(bool additive) {
  if (additive) {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
  } else {
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  }
}

// Depth only, at the near plane, where the UI is fully opaque.
void OccluderState() {
  // GL writes depth only while the depth test is enabled, so it is on even though GL_ALWAYS lets
  // every pixel pass.
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_ALWAYS);
  glDepthMask(GL_TRUE);
  glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
  glDisable(GL_CULL_FACE);
  glDisable(GL_BLEND);
}

// Records the layout against the buffer bound to GL_ARRAY_BUFFER, in the bound vertex array; both
// must be bound first. `offset` is in bytes.
void Attribute(unsigned location, int components, size_t stride, size_t offset) {
  glEnableVertexAttribArray(location);
  glVertexAttribPointer(location, components, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                        reinterpret_cast<void*>(offset));
}

// One vertex array over a vertex and an index buffer, for vertices carrying a
// position of `positionComponents` floats, a uv and a colour.
template <class Vertex>
void MakeQuadVertexArray(unsigned& vertexArray, unsigned& vertices, unsigned& indices, int positionComponents) {
  glGenVertexArrays(1, &vertexArray);
  glGenBuffers(1, &vertices);
  glGenBuffers(1, &indices);
  glBindVertexArray(vertexArray);
  glBindBuffer(GL_ARRAY_BUFFER, vertices);
  // This binding is stored in the vertex array itself, so binding the array later brings its index
  // buffer along.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
  Attribute(VertexLayout::kPosition, positionComponents, sizeof(Vertex), offsetof(Vertex, position));
  Attribute(VertexLayout::kUv, 2, sizeof(Vertex), offsetof(Vertex, uv));
  Attribute(VertexLayout::kColor, 4, sizeof(Vertex), offsetof(Vertex, color));
}

}  // namespace

SpritePass::~SpritePass() {
  using K = GpuContext::Kind;
  for (unsigned array : {uiVertexArray_, particleVertexArray_}) GpuContext::Release(context_, K::VertexArray, array);
  for (unsigned buffer : {uiVertices_, uiIndices_, particleVertices_, particleIndices_}) {
    GpuContext::Release(context_, K::Buffer, buffer);
  }
}

// Stops at the first program that fails. Uniform locations belong to one program, so each has its
// own pair.
bool SpritePass::Build(std::string* error) {
  if (!program_.Build(ShaderSources::kSpriteVertex, ShaderSources::kSpriteFragment, "", error)) return false;
  transform_ = program_.Uniform("uTransform");
  texture_ = program_.Uniform("uTexture");
  if (!occluderProgram_.Build(ShaderSources::kSpriteVertex, ShaderSources::kUiOccluderFragment, "", error)) {
    return false;
  }
  occluderTransform_ = occluderProgram_.Uniform("uTransform");
  occluderTexture_ = occluderProgram_.Uniform("uTexture");
  context_ = GpuContext::Current();
  softDot_ = SoftDot();

  MakeQuadVertexArray<UiVertex>(uiVertexArray_, uiVertices_, uiIndices_, 2);
  MakeQuadVertexArray<ParticleVertex>(particleVertexArray_, particleVertices_, particleIndices_, 3);
  // Unbound so that a later index buffer binding cannot change the particle array just set up.
  glBindVertexArray(0);
  return true;
}

// Leaves the UI vertex array bound on purpose: callers upload their indices right after, and those
// land in its index buffer.
void SpritePass::UploadUiVertices(const UiDrawList& list) {
  glBindVertexArray(uiVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)), list.vertices.data(),
               GL_STREAM_DRAW);
}

// Expects `program_` in use and the blend and depth state set by the caller. `transform` must lead
// from the list's coordinates to clip space, and `viewport` is the pixel area it maps to.
void SpritePass::DrawList(const UiDrawList& list, const glm::mat4& transform, const glm::ivec4& viewport,
                          RenderStats& stats) {
  if (list.commands.empty() || list.vertices.empty()) return;
  glUniformMatrix4fv(transform_, 1, GL_FALSE, glm::value_ptr(transform));
  UploadUiVertices(list);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
               list.indices.data(), GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  UiClip scissored;
  for (const UiDrawCommand& command : list.commands) {
    // Skips empty commands and those reaching past the index list: with 300 indices, first 294 and
    // count 9 end at 303 and are not drawn.
    if (command.indexCount == 0 || command.firstIndex + command.indexCount > list.indices.size()) continue;
    // The scissor is touched only when the clip differs from the one last applied, which saves GL
    // calls across runs of equal clips.
    if (command.clip != scissored) {
      ApplyScissor(command.clip, transform, viewport);
      scissored = command.clip;
    }
    const Texture& texture = command.texture ? *command.texture : *Texture::White();
    glBindTexture(GL_TEXTURE_2D, texture.GpuName());
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<size_t>(command.firstIndex) * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += command.indexCount / 3;
  }
  // The next list starts from a fresh `scissored` and would not know a box was still active.
  if (scissored.enabled) glDisable(GL_SCISSOR_TEST);
}

void SpritePass::DrawScreenUi(const std::vector<const UiDrawList*>& lists, glm::ivec2 size, RenderStats& stats) {
  if (lists.empty()) return;
  glViewport(0, 0, size.x, size.y);
  ScreenUiState();
  program_.Use();
  glUniform1i(texture_, 0);
  // Canvas units are pixels from the bottom-left: at a width of 1280, x = 640 lands on clip-space
  // 0.
  const glm::mat4 pixels = glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y), -1.0f, 1.0f);
  for (const UiDrawList* list : lists) DrawList(*list, pixels, {0, 0, size.x, size.y}, stats);
  glBindVertexArray(0);
}

// Runs before a camera's meshes so that pixels behind opaque UI fail the depth test and need no
// shading. Draws made here are not counted in the stats.
void SpritePass::DrawUiOccluders(const std::vector<const UiDrawList*>& lists, glm::ivec2 size) {
  if (lists.empty()) return;
  glViewport(0, 0, size.x, size.y);
  OccluderState();
  occluderProgram_.Use();
  glUniform1i(occluderTexture_, 0);
  // Clip-space z of -1: the near plane, in front of anything a camera draws.
  const glm::mat4 nearPlane = glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 0.0f, -1.0f));
  // UI vertices have z = 0, which this projection keeps at 0; the shift applied after it brings
  // them to exactly -1, still inside the clip volume.
  const glm::mat4 pixels =
      nearPlane * glm::ortho(0.0f, static_cast<float>(size.x), 0.0f, static_cast<float>(size.y), -1.0f, 1.0f);
  glUniformMatrix4fv(occluderTransform_, 1, GL_FALSE, glm::value_ptr(pixels));
  glActiveTexture(GL_TEXTURE0);
  for (const UiDrawList* list : lists) {
    // One gatherer serves all lists, so its indices are uploaded and drawn before the next round.
    occluders_.Gather(*list);
    if (occluders_.runs().empty()) continue;
    UploadUiVertices(*list);
    const auto& indices = occluders_.indices();
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STREAM_DRAW);
    for (const UiOccluders::Run& run : occluders_.runs()) {
      glBindTexture(GL_TEXTURE_2D, (run.texture ? *run.texture : *Texture::White()).GpuName());
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.indexCount), GL_UNSIGNED_INT,
                     reinterpret_cast<void*>(static_cast<size_t>(run.firstIndex) * sizeof(uint32_t)));
    }
  }
  glBindVertexArray(0);
  // Without this the camera's own draws would leave no colour, and GL_ALWAYS would let them cover
  // the occluders.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthFunc(GL_LEQUAL);
}

void SpritePass::DrawWorldUi(const std::vector<const UiDrawList*>& lists, const CameraView& view, RenderStats& stats) {
  if (lists.empty()) return;
  WorldState();
  program_.Use();
  glUniform1i(texture_, 0);
  // The list's model matrix acts first, taking canvas coordinates into the world, and the camera's
  // matrix follows.
  for (const UiDrawList* list : lists) DrawList(*list, view.viewProjection * list->model, view.viewport, stats);
  glBindVertexArray(0);
}

// Grows the shared index buffer by doubling, from 256: 600 quads give 1024. The pattern depends
// only on a quad's number, so the contents stay valid from frame to frame. The particle vertex
// array must be bound, because the index buffer binding goes into whichever array is current.
void SpritePass::EnsureQuadIndices(size_t quads) {
  if (quads <= particleQuadCapacity_) return;
  size_t capacity = std::max<size_t>(256, particleQuadCapacity_);
  while (capacity < quads) capacity *= 2;
  quadIndexScratch_.clear();
  quadIndexScratch_.reserve(capacity * 6);
  for (uint32_t q = 0; q < capacity; ++q) {
    // Two triangles over four corners: quad 1 gives 4, 5, 6 and 4, 6, 7.
    for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) quadIndexScratch_.push_back(q * 4 + i);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, particleIndices_);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(quadIndexScratch_.size() * sizeof(uint32_t)),
               quadIndexScratch_.data(), GL_STATIC_DRAW);
  particleQuadCapacity_ = capacity;
}

void SpritePass::DrawParticles(const std::vector<const ParticleSystem*>& systems, const CameraView& view,
                               RenderStats& stats) {
  size_t total = 0;
  for (const ParticleSystem* system : systems) total += system->particles().size();
  if (total == 0) return;
  particleScratch_.clear();
  for (const ParticleSystem* system : systems) {
    for (const Particle& p : system->particles()) {
      // Half the size along the camera's right and up axes turns each quad to face the view; a
      // particle of size 2 reaches 1 unit each way.
      const glm::vec3 right = view.right * (p.size * 0.5f), up = view.up * (p.size * 0.5f);
      particleScratch_.push_back({p.position - right - up, {0, 0}, p.color});
      particleScratch_.push_back({p.position + right - up, {1, 0}, p.color});
      particleScratch_.push_back({p.position + right + up, {1, 1}, p.color});
      particleScratch_.push_back({p.position - right + up, {0, 1}, p.color});
    }
  }
  glBindVertexArray(particleVertexArray_);
  // Sized for all systems together, since their quads lie one after another in a single buffer.
  EnsureQuadIndices(total);
  glBindBuffer(GL_ARRAY_BUFFER, particleVertices_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(particleScratch_.size() * sizeof(ParticleVertex)),
               particleScratch_.data(), GL_STREAM_DRAW);
  WorldState();
  program_.Use();
  glUniform1i(texture_, 0);
  glUniformMatrix4fv(transform_, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glActiveTexture(GL_TEXTURE0);
  size_t firstQuad = 0;
  for (const ParticleSystem* system : systems) {
    const size_t quads = system->particles().size();
    if (quads == 0) continue;
    ParticleBlending(system->additive);
    glBindTexture(GL_TEXTURE_2D, (system->texture ? *system->texture : *softDot_).GpuName());
    // The offset is in bytes: after a system of 10 quads the next starts at 10 * 6 * 4 = 240.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(firstQuad * 6 * sizeof(uint32_t)));
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(quads) * 2;
    // Must advance in the order the vertices were packed; a skipped system added no vertices, so
    // passing it over keeps the two in step.
    firstQuad += quads;
  }
  glBindVertexArray(0);
}

// Draws one triangle for each new pair of sampling key and GL state. The state number sits from
// bit 32 up, so state 2 adds 2 << 32 to the key and a texture seen in state 1 is drawn again. The
// caller binds the program, vertex array and triangle.
void SpritePass::WarmTexture(const Texture* texture) {
  const Texture& t = texture ? *texture : *Texture::White();
  const uint64_t key = t.SamplingKey() | static_cast<uint64_t>(warmState_) << 32;
  if (std::find(warmed_.begin(), warmed_.end(), key) != warmed_.end()) return;
  warmed_.push_back(key);
  glBindTexture(GL_TEXTURE_2D, t.GpuName());
  glDrawElements(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr);
}

void SpritePass::WarmUp(const std::vector<const UiDrawList*>& screenLists,
                        const std::vector<const UiDrawList*>& worldLists) {
  // Each warm-up starts afresh, so pairs drawn by an earlier one are drawn again.
  warmed_.clear();
  // All corners are zero, so the triangle has no area and leaves no picture; what counts is the
  // draw call made in each state.
  const UiVertex corners[3]{};
  const uint32_t triangle[3]{0, 1, 2};
  glBindVertexArray(uiVertexArray_);
  glBindBuffer(GL_ARRAY_BUFFER, uiVertices_);
  glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof triangle, triangle, GL_STREAM_DRAW);
  glActiveTexture(GL_TEXTURE0);
  const auto eachTexture = [this](const std::vector<const UiDrawList*>& lists) {
    for (const UiDrawList* list : lists) {
      for (const UiDrawCommand& command : list->commands) WarmTexture(command.texture);
    }
  };
  occluderProgram_.Use();
  OccluderState();
  // Has to change along with the GL state, or WarmTexture would take the new state's textures for
  // ones already done.
  warmState_ = 0;
  eachTexture(screenLists);
  // The occluder state switched colour writes off, and the states below do not switch them back
  // on.
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  program_.Use();
  ScreenUiState();
  warmState_ = 1;
  eachTexture(screenLists);
  WorldState();
  warmState_ = 2;
  eachTexture(worldLists);
  WarmTexture(softDot_.get());
  // Differs from the state before only in its blend function, so the soft dot is drawn a second
  // time under a number of its own.
  ParticleBlending(true);
  warmState_ = 3;
  WarmTexture(softDot_.get());
  glBindVertexArray(0);
}
