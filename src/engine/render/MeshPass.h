#pragma once

#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/DrawQueue.h"
#include "engine/render/FrameView.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"

class GpuContext;
class Material;
class Mesh;

// Draws a camera's batched meshes: one instanced draw call per batch, the
// instance matrices uploaded once per camera.
class MeshPass {
 public:
  ~MeshPass();
  bool Build(std::string* error);
  void Begin(const DrawQueue& queue, const CameraView& view, const SceneLighting& lighting);
  void Draw(const DrawQueue& queue, std::initializer_list<DrawStage> stages, RenderStats& stats);
  // Draws one triangle into the bound target for each program, stage and texture
  // sampling a material would draw with (lit ones with and without point lights)
  // that has not been drawn with before, so a software rasteriser builds its shader
  // variants now rather than in the middle of play; uploads its texture. Between
  // BeginWarmUp and EndWarmUp.
  void BeginWarmUp();
  void WarmMaterial(const Material& material);
  void EndWarmUp();
  // Warms every material of `objects`.
  void WarmUp(const std::vector<RenderObject>& objects);

 private:
  struct Program {
    ShaderProgram program;
    int viewProjection, uvTransform, color, cameraPosition, ambient, sunDirection, sunColor;
    int pointCount, pointPositionRange, pointColor, fogMode, fogColor, fogParams, texture;
  };
  // One program per shading path: each leaves out what its surfaces do not use
  // (a texture, the point lights), since every pixel pays for every instruction.
  enum Variant { kLit, kLitTextured, kLitPoints, kLitPointsTextured, kUnlit, kUnlitTextured, kSeeThrough, kVariants };
  bool BuildProgram(Program& p, const char* defines, std::string* error);
  void SetCameraUniforms(const Program& p, const CameraView& view, const SceneLighting& lighting);
  const Program& ProgramFor(const Material& material, bool pointLights) const;
  void ApplyMaterial(const Program& p, const Material& material, DrawStage stage);
  void BindInstances(const Mesh& mesh, uint32_t firstInstance);

  std::array<Program, kVariants> programs_;
  const SceneLighting* lighting_ = nullptr;
  unsigned instanceBuffer_ = 0;
  std::vector<uint64_t> warmed_;  // the shading paths drawn with so far
  std::shared_ptr<Mesh> warmMesh_;
  std::weak_ptr<GpuContext> context_;
};
