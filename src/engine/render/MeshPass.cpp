/*
 * Turns a queue of batches into instanced GL draws. Build must succeed first; then, per camera,
 * Begin loads the camera and light uniforms into the programs and uploads the instances, and Draw
 * can run several times for different stages. Begin keeps only a pointer to the lighting, so that
 * object must outlive the Draw calls. Warm-up shares the instance buffer and the lighting pointer
 * with normal drawing, so Begin has to run again before the next Draw.
 */
#include "engine/render/MeshPass.h"

#include <algorithm>
#include <cstddef>

#include <epoxy/gl.h>
#include <glm/gtc/type_ptr.hpp>

#include "engine/render/GpuContext.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ShaderSources.h"
#include "engine/render/VertexLayout.h"

MeshPass::~MeshPass() { GpuContext::Release(context_, GpuContext::Kind::Buffer, instanceBuffer_); }

// Looks the uniform locations up once, after linking. GL ignores writes to location -1, which it
// reports for a uniform a program does not use, so the setters need no checks per variant.
bool MeshPass::BuildProgram(Program& p, const char* defines, std::string* error) {
  if (!p.program.Build(ShaderSources::kMeshVertex, ShaderSources::kMeshFragment, defines, error)) return false;
  const ShaderProgram& s = p.program;
  p.viewProjection = s.Uniform("uViewProjection");
  p.uvTransform = s.Uniform("uUvTransform");
  p.color = s.Uniform("uColor");
  p.cameraPosition = s.Uniform("uCameraPosition");
  p.ambient = s.Uniform("uAmbient");
  p.sunDirection = s.Uniform("uSunDirection");
  p.sunColor = s.Uniform("uSunColor");
  p.pointCount = s.Uniform("uPointCount");
  p.pointPositionRange = s.Uniform("uPointPositionRange");
  p.pointColor = s.Uniform("uPointColor");
  p.fogMode = s.Uniform("uFogMode");
  p.fogColor = s.Uniform("uFogColor");
  p.fogParams = s.Uniform("uFogParams");
  p.texture = s.Uniform("uTexture");
  return true;
}

bool MeshPass::Build(std::string* error) {
  // The order must match the Variant enum, since the position here becomes the index into
  // programs_. A textured variant sits right after its plain one because ProgramFor adds 1 to
  // reach it.
  static constexpr std::array<const char*, kVariants> kDefines{
      "#define LIT 1\n",
      "#define LIT 1\n#define TEXTURED 1\n",
      "#define LIT 1\n#define POINT_LIGHTS 1\n",
      "#define LIT 1\n#define POINT_LIGHTS 1\n#define TEXTURED 1\n",
      "",
      "#define TEXTURED 1\n",
      "#define SEE_THROUGH 1\n"};
  for (int v = 0; v < kVariants; ++v) {
    if (!BuildProgram(programs_[v], kDefines[v], error)) return false;
  }
  glGenBuffers(1, &instanceBuffer_);
  context_ = GpuContext::Current();
  warmMesh_ = Mesh::Box(glm::vec3(1.0f));
  return true;
}

void MeshPass::SetCameraUniforms(const Program& p, const CameraView& view, const SceneLighting& lighting) {
  // glUniform calls write to the program in use, so this comes first. The values stay with the
  // program, which leaves ApplyMaterial only the per-material ones to set.
  p.program.Use();
  glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(view.viewProjection));
  glUniform3fv(p.cameraPosition, 1, glm::value_ptr(view.position));
  glUniform3fv(p.ambient, 1, glm::value_ptr(lighting.ambient));
  glUniform3fv(p.sunDirection, 1, glm::value_ptr(lighting.sunDirection));
  glUniform3fv(p.sunColor, 1, glm::value_ptr(lighting.sunColor));
  glUniform1i(p.pointCount, lighting.pointCount);
  // Uploads the full arrays whatever the number of lights; pointCount is sent separately.
  glUniform4fv(p.pointPositionRange, SceneLighting::kMaxPointLights, glm::value_ptr(lighting.pointPositionRange[0]));
  glUniform3fv(p.pointColor, SceneLighting::kMaxPointLights, glm::value_ptr(lighting.pointColor[0]));
  glUniform3fv(p.fogColor, 1, glm::value_ptr(lighting.fogColor));
  glUniform3fv(p.fogParams, 1, glm::value_ptr(lighting.fogParams));
  // Texture unit 0, the one ApplyMaterial binds to.
  glUniform1i(p.texture, 0);
}

void MeshPass::Begin(const DrawQueue& queue, const CameraView& view, const SceneLighting& lighting) {
  lighting_ = &lighting;
  for (const Program& p : programs_) SetCameraUniforms(p, view, lighting);
  const auto& instances = queue.instances();
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const auto bytes = static_cast<GLsizeiptr>(instances.size() * sizeof(InstanceData));
  glBufferData(GL_ARRAY_BUFFER, bytes, nullptr, GL_STREAM_DRAW);  // orphan last camera's data
  // Kept in queue order, because a batch's firstInstance counts from the start of this buffer.
  if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, instances.data());
}

// An unlit material with a texture gets kUnlit + 1, which is kUnlitTextured. See-through has one
// program, with or without a texture.
const MeshPass::Program& MeshPass::ProgramFor(const Material& material, bool pointLights) const {
  const int textured = material.texture ? 1 : 0;
  switch (material.shader) {
    case MaterialKind::Lit: return programs_[(pointLights ? kLitPoints : kLit) + textured];
    case MaterialKind::Unlit: return programs_[kUnlit + textured];
    case MaterialKind::SeeThrough: return programs_[kSeeThrough];
  }
  return programs_[kLit];
}

// Sets all the blend, depth and cull state that differs between materials, so nothing carries over
// from the one before. Reads lighting_, so Begin or BeginWarmUp must have run.
void MeshPass::ApplyMaterial(const Program& p, const Material& material, DrawStage stage) {
  p.program.Use();
  glUniform4fv(p.color, 1, glm::value_ptr(material.color));
  const glm::vec4 uv(material.tiling, material.offset);
  glUniform4fv(p.uvTransform, 1, glm::value_ptr(uv));
  glUniform1i(p.fogMode, material.fog ? static_cast<int>(lighting_->fogMode) : 0);
  // Without a texture a white one is bound, so the unit does not keep the previous material's
  // image.
  const Texture& texture = material.texture ? *material.texture : *Texture::White();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture.GpuName());

  const bool blended = stage != DrawStage::Opaque;
  if (blended) {
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage adds up: 0.5 drawn over 0.5 gives 0.75, and
    // anything drawn over an opaque 1 stays 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  } else {
    glDisable(GL_BLEND);
  }
  // Blended surfaces are still depth tested but write no depth, so they do not hide other blended
  // surfaces drawn after them.
  glDepthMask(blended ? GL_FALSE : GL_TRUE);
  if (stage == DrawStage::SeeThrough) {
    // GL_GREATER passes only where the stored depth is nearer than this fragment, that is, where
    // something stands in front.
    glDepthFunc(material.hiddenOnly ? GL_GREATER : GL_ALWAYS);
  } else {
    glDepthFunc(GL_LEQUAL);
  }
  if (material.doubleSided) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
  }
}

// Selects a batch's instances by moving the attribute pointers: firstInstance 3 starts three
// InstanceData into the buffer. The pointers are stored in the mesh's vertex array and capture the
// buffer bound at that moment, so the instance buffer must be bound after GpuVertexArray, which
// may upload and bind others.
void MeshPass::BindInstances(const Mesh& mesh, uint32_t firstInstance) {
  glBindVertexArray(mesh.GpuVertexArray());
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
  constexpr auto stride = static_cast<GLsizei>(sizeof(InstanceData));
  for (unsigned column = 0; column < 4; ++column) {
    glVertexAttribPointer(VertexLayout::kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(base + column * sizeof(glm::vec4)));
  }
  // The normal matrix is three columns of four floats, hence three attributes with a vec4 step.
  for (unsigned column = 0; column < 3; ++column) {
    glVertexAttribPointer(
        VertexLayout::kNormalMatrix + column, 4, GL_FLOAT, GL_FALSE, stride,
        reinterpret_cast<void*>(base + offsetof(InstanceData, normalMatrix) + column * sizeof(glm::vec4)));
  }
}

void MeshPass::Draw(const DrawQueue& queue, std::initializer_list<DrawStage> stages, RenderStats& stats) {
  // Starts at null so that each Draw call applies its first material afresh, whatever GL state
  // other code left behind. After that, neighbouring batches with the same material skip the work.
  const Material* current = nullptr;
  for (const DrawBatch& batch : queue.batches()) {
    if (std::find(stages.begin(), stages.end(), batch.stage) == stages.end()) continue;
    if (batch.material != current) {
      ApplyMaterial(ProgramFor(*batch.material, lighting_->pointCount > 0), *batch.material, batch.stage);
      current = batch.material;
    }
    BindInstances(*batch.mesh, batch.firstInstance);
    const Mesh::Submesh sub = batch.mesh->submesh(batch.submesh);
    // GL wants the start as a byte offset: firstIndex 36 becomes 144.
    glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                            reinterpret_cast<void*>(static_cast<size_t>(sub.firstIndex) * sizeof(uint32_t)),
                            static_cast<GLsizei>(batch.instanceCount));
    ++stats.drawCalls;
    stats.triangles += static_cast<int64_t>(sub.indexCount / 3) * batch.instanceCount;
  }
  // Unbound so that a later index buffer binding cannot alter the last mesh's vertex array.
  glBindVertexArray(0);
}

void MeshPass::BeginWarmUp() {
  // Static because lighting_ still points at it after this function returns.
  static const SceneLighting kUnlit;
  lighting_ = &kUnlit;
  const InstanceData identity{glm::mat4(1.0f), glm::mat3x4(1.0f)};
  glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  glBufferData(GL_ARRAY_BUFFER, sizeof identity, &identity, GL_STREAM_DRAW);
}

void MeshPass::WarmMaterial(const Material& material) {
  const DrawStage stage = DrawQueue::StageOf(material);
  // Packs the stage into bits 0 and 1, hiddenOnly into bit 2 and the sampling key from bit 3, with
  // the program index added from bit 32. Stage values must stay below 4 and sampling keys within
  // 29 bits, or different paths would share a key.
  const uint64_t state = static_cast<uint64_t>(stage) | static_cast<uint64_t>(material.hiddenOnly) << 2 |
                         static_cast<uint64_t>(material.texture ? material.texture->SamplingKey() : 0) << 3;
  // Unlit and see-through materials get the same program both times, so their second round finds
  // its key and is skipped.
  for (bool pointLights : {false, true}) {
    const Program& p = ProgramFor(material, pointLights);
    const uint64_t key = state | static_cast<uint64_t>(&p - programs_.data()) << 32;
    if (std::find(warmed_.begin(), warmed_.end(), key) != warmed_.end()) continue;
    warmed_.push_back(key);
    ApplyMaterial(p, material, stage);
    BindInstances(*warmMesh_, 0);
    glDrawElementsInstanced(GL_TRIANGLES, 3, GL_UNSIGNED_INT, nullptr, 1);
  }
  // Needed when the loop drew nothing: a material whose paths are already warm may still bring a
  // new texture.
  if (material.texture) material.texture->GpuName();
}

void MeshPass::EndWarmUp() { glBindVertexArray(0); }

void MeshPass::WarmUp(const std::vector<RenderObject>& objects) {
  BeginWarmUp();
  for (const RenderObject& o : objects) {
    // At least one, since a renderer with no materials draws with the default that material(0)
    // returns.
    const int materials = std::max(1, o.renderer->materialCount());
    for (int m = 0; m < materials; ++m) WarmMaterial(*o.renderer->material(m));
  }
  EndWarmUp();
}
