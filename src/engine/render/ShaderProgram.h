#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

class GpuContext;

// A linked GL program built from sources written without a #version line: the
// header for the live context (GLSL 3.30 core or GLSL ES 3.00) goes first, then
// `defines`, so one source serves desktop and mobile.
class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  bool Build(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines,
             std::string* error);
  void Use() const;
  int Uniform(const char* name) const;
  unsigned name() const { return program_; }
  bool valid() const { return program_ != 0; }

  static std::string VersionHeader(bool gles);

 private:
  unsigned program_ = 0;
  std::weak_ptr<GpuContext> context_;
};
