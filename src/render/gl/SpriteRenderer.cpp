#include "gl/SpriteRenderer.h"

#include <GL/glew.h>

#include <algorithm>
#include <cstddef>
#include <iostream>
#include <utility>

#include "atlas/Atlas.h"
#include "gl/Shaders.h"

namespace {

constexpr GLsizeiptr VertexBufferBytes = GLsizeiptr{MaxQueuedSprites} * sizeof(SpriteVertex);

// A steady frame allocates nothing: the queue starts with room for the
// largest level plus a full snowfall, and keeps its storage between frames.
constexpr size_t InitialQueueCapacity = 16384;

const char* const enableMessages[4] = {
    "Failed to enable vertex definition 0.", "Failed to enable vertex definition 1.",
    "Failed to enable vertex definition 2.", "Failed to enable vertex definition 3."};
const char* const setMessages[4] = {
    "Failed to set vertex definition 0.", "Failed to set vertex definition 1.",
    "Failed to set vertex definition 2.", "Failed to set vertex definition 3."};

}  // namespace

// The program member is constructed first, which creates the program object.
SpriteRenderer::SpriteRenderer() = default;

SpriteRenderer::~SpriteRenderer() {
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &texture);
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
  vertices = {};
  // `program` deletes its object and the sprite records go with the queue.
}

void SpriteRenderer::init(std::unique_ptr<SpriteRect[]> rects) {
  program.attachShader(spriteVertexShader, GL_VERTEX_SHADER);
  program.attachShader(spriteGeometryShader, GL_GEOMETRY_SHADER);
  program.attachShader(spriteFragmentShader, GL_FRAGMENT_SHADER);
  program.link();

  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  reportGlError("Failed to bind vao.");
  glGenBuffers(1, &vbo);
  reportGlError("Failed to create vbo.");
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  reportGlError("Failed to bind vbo.");
  glBufferData(GL_ARRAY_BUFFER, VertexBufferBytes, nullptr, GL_DYNAMIC_DRAW);

  // Four attributes of two floats each, in the shaders' location order.
  const size_t offsets[4] = {offsetof(SpriteVertex, position), offsetof(SpriteVertex, record.size),
                             offsetof(SpriteVertex, record.texLB), offsetof(SpriteVertex, record.texRT)};
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    reportGlError(enableMessages[i]);
    glVertexAttribPointer(i, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(offsets[i])));
    reportGlError(setMessages[i]);
  }

  atlasWidth = AtlasWidth;
  atlasHeight = AtlasHeight;
  glGetError();
  glGenTextures(1, &texture);
  reportGlError("Failed to generate texture.");
  glActiveTexture(GL_TEXTURE0);
  reportGlError("Failed to activate texture.");
  glBindTexture(GL_TEXTURE_2D, texture);
  reportGlError("Failed to bind texture.");
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, atlasWidth, atlasHeight, 0, GL_RGBA, GL_UNSIGNED_BYTE,
               atlasPixels.data());
  reportGlError("Failed to upload texture.");
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);

  glUseProgram(program.program);
  reportGlError("Failed to use program.");
  program.setTextureUniform();

  buildSpriteTable(std::move(rects), SpriteCount, atlasWidth, atlasHeight);
  vertices.reserve(InitialQueueCapacity);
}

void SpriteRenderer::flush() {
  glUseProgram(program.program);
  reportGlError("Failed to use program.");

  const size_t queued = vertices.size();
  const size_t drawn = std::min(queued, static_cast<size_t>(MaxQueuedSprites));
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(drawn * sizeof(SpriteVertex)), vertices.data());
  // An overfull queue would overrun the buffer; it is reported like a failed
  // upload and only the sprites that fit are drawn.
  if (!reportGlError("Failed to upload vertex data.") && queued > drawn) {
    std::cerr << "Failed to upload vertex data." << std::endl;
  }

  // Only the world's rectangle is drawn: a flake coming in above the top row,
  // or a jump above it, stays out of the bands beside or above the grid. The
  // test is off again afterwards, so that a clear covers the whole window.
  glScissor(box.x, box.y, box.width, box.height);
  glEnable(GL_SCISSOR_TEST);
  glDrawArrays(GL_POINTS, 0, static_cast<GLsizei>(drawn));
  glDisable(GL_SCISSOR_TEST);
  reportGlError("Draw call failed.");
  vertices.clear();
}

std::unique_ptr<SpriteRenderer> newSpriteRenderer(int32_t width, int32_t height) {
  auto renderer = std::make_unique<SpriteRenderer>();
  renderer->setView(width, height);
  renderer->init(copySpriteRects());
  return renderer;
}
