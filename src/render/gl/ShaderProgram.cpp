/*
 * Builds a program in steps: shaders are compiled and attached, the program is linked, and its
 * samplers are then pointed at texture units. Failures go to stderr and return nothing to the
 * caller, so a broken program is still handed on.
 */
#include "gl/ShaderProgram.h"

#include <cstring>
#include <iostream>
#include <string>

#include "gl/GlApi.h"
#include "gl/GlError.h"

namespace {

// Writes the driver's log of a shader or a program as one line.
template <typename GetParameter, typename GetLog>
void printLog(GLuint object, GetParameter getParameter, GetLog getLog) {
  // The length stays 0 if the query fails; an empty log then prints as a blank line.
  GLint logLength = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &logLength);
  std::string log(static_cast<size_t>(logLength > 0 ? logLength : 0), '\0');
  if (logLength > 0) getLog(object, logLength, nullptr, log.data());
  std::cerr << log.c_str() << std::endl;
}

}  // namespace

ShaderProgram::ShaderProgram() {
  program = glCreateProgram();
  reportGlError("Failed to create program.");
}

// OpenGL ignores the name 0, so a program whose name was zeroed after a lost context deletes
// nothing here.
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
  printLog(shader, glGetShaderiv, glGetShaderInfoLog);
  glDeleteShader(shader);
}

void ShaderProgram::link() {
  glLinkProgram(program);
  reportGlError("Failed to link program.");
  GLint linked = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != 0) return;
  printLog(program, glGetProgramiv, glGetProgramInfoLog);
}

void ShaderProgram::setTextureUniform() { setSampler("u_texture", 0); }

// glUniform1i writes to the program in use, so this program must be linked and selected with
// glUseProgram first. A name the linked program lacks gives location -1, which OpenGL silently
// ignores.
void ShaderProgram::setSampler(const char* name, int32_t unit) {
  const GLint location = glGetUniformLocation(program, name);
  reportGlError("Failed to get uniform location.");
  glUniform1i(location, unit);
  reportGlError("Failed to bind texture to uniform.");
}
