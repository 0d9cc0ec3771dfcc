// Owns the one OpenGL program object. Needs a current context from
// construction to destruction.
#pragma once

#include <cstdint>

struct ShaderProgram {
  uint32_t program = 0;

  ShaderProgram();
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles `source` as a shader of `type` and attaches it; a failed compile
  // prints the driver's log and attaches nothing, so the link fails later.
  void attachShader(const char* source, uint32_t type);
  void link();
  // Points the sampler "u_texture" at texture unit 0.
  void setTextureUniform();
};

// Writes `message` as one line if the last OpenGL call failed. Returns whether
// it did. OpenGL failures are reported and never stop the game.
bool reportGlError(const char* message);
