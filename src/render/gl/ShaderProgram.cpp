#include "gl/ShaderProgram.h"

#include <GL/glew.h>

#include <cstring>
#include <iostream>
#include <string>

bool reportGlError(const char* message) {
  if (glGetError() == GL_NO_ERROR) return false;
  std::cerr << message << std::endl;
  return true;
}

ShaderProgram::ShaderProgram() {
  program = glCreateProgram();
  reportGlError("Failed to create program.");
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program); }

void ShaderProgram::attachShader(const char* source, uint32_t type) {
  const GLuint shader = glCreateShader(type);
  reportGlError("Failed to create shader.");
  const GLint length = static_cast<GLint>(std::strlen(source));
  glShaderSource(shader, 1, &source, &length);
  glCompileShader(shader);
  reportGlError("Failed to compile shader.");

  GLint compiled = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
  if (compiled != 0) {
    glAttachShader(program, shader);
    reportGlError("Failed to attach shader.");
    return;
  }
  GLint logLength = 0;
  glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &logLength);
  std::string log(static_cast<size_t>(logLength > 0 ? logLength : 0), '\0');
  if (logLength > 0) glGetShaderInfoLog(shader, logLength, nullptr, log.data());
  std::cerr << log.c_str() << std::endl;
  glDeleteShader(shader);
}

void ShaderProgram::link() {
  glLinkProgram(program);
  reportGlError("Failed to link program.");
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != 0) return;
  GLint logLength = 0;
  glGetProgramiv(program, GL_INFO_LOG_LENGTH, &logLength);
  std::string log(static_cast<size_t>(logLength > 0 ? logLength : 0), '\0');
  if (logLength > 0) glGetProgramInfoLog(program, logLength, nullptr, log.data());
  std::cerr << log.c_str() << std::endl;
}

void ShaderProgram::setTextureUniform() {
  const GLint location = glGetUniformLocation(program, "u_texture");
  reportGlError("Failed to get uniform location.");
  glUniform1i(location, 0);
  reportGlError("Failed to bind texture to uniform.");
}
