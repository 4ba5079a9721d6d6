#pragma once

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/render/DrawQueue.h"
#include "engine/render/FrameView.h"
#include "engine/render/RenderStats.h"
#include "engine/render/ShaderProgram.h"

class GpuContext;

// Draws a camera's batched meshes: one instanced draw call per batch, the
// instance matrices uploaded once per camera.
class MeshPass {
 public:
  ~MeshPass();
  bool Build(std::string* error);
  void Begin(const DrawQueue& queue, const CameraView& view, const SceneLighting& lighting);
  void Draw(const DrawQueue& queue, std::initializer_list<DrawStage> stages, RenderStats& stats);

 private:
  struct Program {
    ShaderProgram program;
    int viewProjection, uvTransform, color, cameraPosition, ambient, sunDirection, sunColor;
    int pointCount, pointPositionRange, pointColor, fogMode, fogColor, fogParams, texture;
  };
  bool BuildProgram(Program& p, const char* defines, std::string* error);
  void SetCameraUniforms(const Program& p, const CameraView& view, const SceneLighting& lighting);
  const Program& ProgramFor(const Material& material) const;
  void ApplyMaterial(const Material& material, DrawStage stage);

  Program lit_, unlit_, seeThrough_;
  const SceneLighting* lighting_ = nullptr;
  unsigned instanceBuffer_ = 0;
  std::weak_ptr<GpuContext> context_;
};
