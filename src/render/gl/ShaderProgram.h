// Owns one OpenGL program object, for the desktop's renderer and the page's
// alike. Needs a current context from construction to destruction.
#pragma once

#include <cstdint>

struct ShaderProgram {
  uint32_t program = 0;

  ShaderProgram();
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles `source` as a shader of `type` and attaches it, where it stays
  // for the program's life; a failed compile prints the driver's log and
  // attaches nothing, so the link fails later.
  void attachShader(const char* source, uint32_t type);
  // A failed link prints the driver's log.
  void link();
  // Points the sampler "u_texture" at texture unit 0, where the atlas is.
  void setTextureUniform();
  // The same for any sampler, its failures reported with the same lines.
  void setSampler(const char* name, int32_t unit);
};
