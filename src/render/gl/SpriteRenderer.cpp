/*
 * Draws the queued sprites as points from one vertex buffer, which the geometry shader widens into
 * quads. The factory sets the queue's view, then init creates the OpenGL objects and the sprite
 * table; after that each flush refills the buffer and draws. The vertex array, buffer and atlas
 * stay bound from init onwards, and flush relies on that instead of binding them again.
 */
#include "gl/SpriteRenderer.h"

#include <GL/glew.h>

#include <cstddef>
#include <utility>

#include "atlas/Atlas.h"
#include "gl/AtlasTexture.h"
#include "gl/GlError.h"
#include "gl/QueueFlush.h"
#include "gl/Shaders.h"

namespace {

constexpr GLsizeiptr VertexBufferBytes = GLsizeiptr{MaxQueuedSprites} * sizeof(SpriteVertex);
// One point a sprite, which the geometry shader makes a quad.
constexpr int32_t VerticesPerSprite = 1;

const char* const enableMessages[4] = {
    "Failed to enable vertex definition 0.", "Failed to enable vertex definition 1.",
    "Failed to enable vertex definition 2.", "Failed to enable vertex definition 3."};
const char* const setMessages[4] = {
    "Failed to set vertex definition 0.", "Failed to set vertex definition 1.",
    "Failed to set vertex definition 2.", "Failed to set vertex definition 3."};

// Writes to whichever buffer is bound to GL_ARRAY_BUFFER, which must still be the one init bound.
// At 32 bytes a vertex, 3 sprites replace the first 96 bytes; the stale rest is not drawn, as the
// draw uses the same count.
void uploadVertices(const SpriteVertex* vertices, int32_t count) {
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(count) * GLsizeiptr{sizeof(SpriteVertex)},
                  vertices);
}

}  // namespace

// Of the members only `program`, declared last, touches OpenGL when
// constructed: it creates the program object.
SpriteRenderer::SpriteRenderer() = default;

SpriteRenderer::~SpriteRenderer() {
  glBindTexture(GL_TEXTURE_2D, 0);
  glDeleteTextures(1, &texture);
  glDeleteBuffers(1, &vbo);
  glDeleteVertexArrays(1, &vao);
  queue.vertices = {};
  // Then `program` deletes its object, and the sprite records go with the
  // queue.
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
  // Only allocates the storage: glBufferSubData cannot grow a buffer, so the full capacity must
  // exist before the first flush.
  glBufferData(GL_ARRAY_BUFFER, VertexBufferBytes, nullptr, GL_DYNAMIC_DRAW);

  // Four attributes of two floats each, in the shaders' location order.
  const size_t offsets[4] = {offsetof(SpriteVertex, position), offsetof(SpriteVertex, record.size),
                             offsetof(SpriteVertex, record.texLB), offsetof(SpriteVertex, record.texRT)};
  // Each pointer call records the bound vbo in the bound vertex array, so both must be bound
  // before this loop.
  for (GLuint i = 0; i < 4; ++i) {
    glEnableVertexAttribArray(i);
    reportGlError(enableMessages[i]);
    glVertexAttribPointer(i, 2, GL_FLOAT, GL_FALSE, sizeof(SpriteVertex),
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(offsets[i])));
    reportGlError(setMessages[i]);
  }

  atlasWidth = AtlasWidth;
  atlasHeight = AtlasHeight;
  // Discards a pending error, such as one from glBufferData, which would otherwise be reported as
  // a failure to generate the texture.
  glGetError();
  texture = newAtlasTexture();

  // Must come before setTextureUniform, which sets the sampler of the program in use.
  glUseProgram(program.program);
  reportGlError("Failed to use program.");
  program.setTextureUniform();

  // Multiplies each rectangle's size by the queue's current scale, so a later setView alone would
  // leave the old sizes in the table.
  queue.buildSpriteTable(std::move(rects), SpriteCount, atlasWidth, atlasHeight);
  queue.reserveLargestFrame();
}

void SpriteRenderer::flush() {
  flushQueue(queue, program.program, uploadVertices, GL_POINTS, VerticesPerSprite, FlushChecks::EachCall);
}

std::unique_ptr<SpriteRenderer> newSpriteRenderer(int32_t width, int32_t height) {
  auto renderer = std::make_unique<SpriteRenderer>();
  renderer->queue.setView(width, height);
  renderer->init(copySpriteRects());
  return renderer;
}
