/*
 * Compiles a vertex and a fragment shader, links them and keeps the resulting program with the
 * context it was made in. Build needs a current GL context and replaces the held program only once
 * the new one has linked. Use and Uniform then work on that program.
 */
#include "engine/render/ShaderProgram.h"

#include <vector>

#include <epoxy/gl.h>

#include "engine/render/GpuContext.h"

namespace {

std::string InfoLog(GLuint object, bool program) {
  GLint length = 0;
  if (program) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // One zeroed byte at least, so an object without a log yields an empty string.
  std::vector<char> text(static_cast<size_t>(std::max(length, 1)));
  if (program) {
    glGetProgramInfoLog(object, length, nullptr, text.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, text.data());
  }
  return std::string(text.data());
}

// Returns 0 on failure, a name GL never gives to a shader, and puts the stage before the log in
// `error`, which may be null.
GLuint Compile(GLenum stage, const std::string& source, std::string* error) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    if (error)
      *error = std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

// GLSL wants #version ahead of any other code, so this text leads the source. The ES variant also
// sets a float precision, because ES fragment shaders have no default one.
std::string ShaderProgram::VersionHeader(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

ShaderProgram::~ShaderProgram() { GpuContext::Release(context_, GpuContext::Kind::Program, program_); }

bool ShaderProgram::Build(std::string_view vertexSource, std::string_view fragmentSource, std::string_view defines,
                          std::string* error) {
  const std::string header = VersionHeader(GpuContext::Current()->gles()) + std::string(defines);
  GLuint vertex = Compile(GL_VERTEX_SHADER, header + std::string(vertexSource), error);
  if (!vertex) return false;
  GLuint fragment = Compile(GL_FRAGMENT_SHADER, header + std::string(fragmentSource), error);
  if (!fragment) {
    glDeleteShader(vertex);
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // Deleting an attached shader only marks it; GL frees it together with the program.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (!ok) {
    if (error) *error = "link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return false;
  }
  // Released this late, the previous program survives a failed rebuild. The call needs the old
  // `context_`, so that is overwritten afterwards.
  GpuContext::Release(context_, GpuContext::Kind::Program, program_);
  program_ = program;
  context_ = GpuContext::Current();
  return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

// Gives -1 for a name the linked program does not use, and glUniform calls ignore that location.
int ShaderProgram::Uniform(const char* name) const { return glGetUniformLocation(program_, name); }
