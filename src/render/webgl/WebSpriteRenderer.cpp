#include "webgl/WebSpriteRenderer.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <iostream>
#include <string>

#include "atlas/Atlas.h"
#include "webgl/WebShaders.h"

namespace {

constexpr int32_t RecordRows = (MaxQueuedSprites + RecordsPerRow - 1) / RecordsPerRow;
constexpr int32_t RecordTexelsWide = RecordsPerRow * TexelsPerRecord;
static_assert(sizeof(SpriteVertex) == TexelsPerRecord * 4 * sizeof(float), "two RGBA32F texels a sprite");

// A steady frame allocates nothing: room for the largest level plus a full
// snowfall from the start, kept between frames.
constexpr size_t InitialQueueCapacity = 16384;

// WebGL's CONTEXT_LOST_WEBGL: the first error after the browser took the
// context away. That is no failure of a call; the context comes back.
constexpr GLenum ContextLostError = 0x9242;

bool reportError(const char* message) {
  const GLenum error = glGetError();
  if (error == GL_NO_ERROR || error == ContextLostError) return false;
  std::cerr << message << std::endl;
  return true;
}

GLuint compiled(GLenum type, const char* source) {
  const GLuint shader = glCreateShader(type);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(shader, length, nullptr, log.data());
    std::cerr << log.c_str() << std::endl;
  }
  return shader;
}

GLuint linkedProgram() {
  const GLuint program = glCreateProgram();
  const GLuint vertex = compiled(GL_VERTEX_SHADER, webSpriteVertexShader);
  const GLuint fragment = compiled(GL_FRAGMENT_SHADER, webSpriteFragmentShader);
  glAttachShader(program, vertex);
  glAttachShader(program, fragment);
  glLinkProgram(program);
  // The program keeps what it needs; the shader objects can go.
  glDeleteShader(vertex);
  glDeleteShader(fragment);
  GLint ok = 0;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok == 0) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<size_t>(std::max(length, 1)), '\0');
    glGetProgramInfoLog(program, length, nullptr, log.data());
    std::cerr << log.c_str() << std::endl;
  }
  return program;
}

// Nearest sampling, no mipmaps: one atlas pixel per cell, read exactly.
void nearest() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

}  // namespace

WebSpriteRenderer::~WebSpriteRenderer() {
  glDeleteTextures(1, &records);
  glDeleteTextures(1, &atlas);
  glDeleteVertexArrays(1, &vao);
  glDeleteProgram(program);
}

void WebSpriteRenderer::init(int32_t bufferWidth, int32_t bufferHeight) {
  program = linkedProgram();
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "u_texture"), 0);
  glUniform1i(glGetUniformLocation(program, "u_records"), 1);
  reportError("Failed to use program.");

  // WebGL2 draws without attributes only with a vertex array bound.
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  reportError("Failed to bind vao.");

  glGenTextures(1, &atlas);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, atlas);
  // Uploaded as stored: the first stored row becomes texture row 0.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, AtlasWidth, AtlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               atlasPixels.data());
  nearest();
  reportError("Failed to upload texture.");

  glGenTextures(1, &records);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, records);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA32F, RecordTexelsWide, RecordRows);
  nearest();
  reportError("Failed to create the record texture.");

  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glClearColor(skyChannel(0), skyChannel(1), skyChannel(2), skyChannel(3));
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBlendEquation(GL_FUNC_ADD);

  vertices.reserve(InitialQueueCapacity);
  resize(bufferWidth, bufferHeight);
}

void WebSpriteRenderer::resize(int32_t bufferWidth, int32_t bufferHeight) {
  width = bufferWidth;
  height = bufferHeight;
  glViewport(0, 0, width, height);
  setView(width, height);
  buildSpriteTable(copySpriteRects(), SpriteCount, AtlasWidth, AtlasHeight);
}

void WebSpriteRenderer::rebuild() {
  // The old names mean nothing in the new context; nothing to delete.
  program = vao = atlas = records = 0;
  init(width, height);
}

void WebSpriteRenderer::flush() {
  glDisable(GL_SCISSOR_TEST);
  glClear(GL_COLOR_BUFFER_BIT);

  const size_t queued = vertices.size();
  const int32_t drawn = static_cast<int32_t>(std::min(queued, static_cast<size_t>(MaxQueuedSprites)));
  if (queued > static_cast<size_t>(drawn)) std::cerr << "Failed to upload vertex data." << std::endl;

  // The whole rows first, then the part of the last row that is used.
  const float* data = reinterpret_cast<const float*>(vertices.data());
  const int32_t fullRows = drawn / RecordsPerRow;
  const int32_t rest = drawn % RecordsPerRow;
  glActiveTexture(GL_TEXTURE1);
  if (fullRows > 0)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, RecordTexelsWide, fullRows, GL_RGBA, GL_FLOAT, data);
  if (rest > 0) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fullRows, rest * TexelsPerRecord, 1, GL_RGBA, GL_FLOAT,
                    data + static_cast<size_t>(fullRows) * RecordTexelsWide * 4);
  }
  reportError("Failed to upload vertex data.");

  // Only the world's rectangle is drawn, as on the desktop: nothing lands in
  // the bands beside or above the grid.
  glUseProgram(program);
  glScissor(box.x, box.y, box.width, box.height);
  glEnable(GL_SCISSOR_TEST);
  glDrawArrays(GL_TRIANGLES, 0, drawn * VerticesPerSprite);
  glDisable(GL_SCISSOR_TEST);
  reportError("Draw call failed.");
  vertices.clear();
}
