#include "webgl/WebSpriteRenderer.h"

#include <GLES3/gl3.h>

#include <cstddef>

#include "atlas/Atlas.h"
#include "gl/AtlasTexture.h"
#include "gl/GlError.h"
#include "gl/QueueFlush.h"
#include "gl/RenderState.h"
#include "webgl/WebShaders.h"

namespace {

// Each queued sprite is one record of the record texture, its 32 bytes read
// as two RGBA32F texels.
using QueuedRecord = SpriteVertex;
static_assert(sizeof(QueuedRecord) == TexelsPerRecord * 4 * sizeof(float), "two RGBA32F texels a sprite");

constexpr int32_t RecordRows = (MaxQueuedSprites + RecordsPerRow - 1) / RecordsPerRow;
constexpr int32_t RecordTexelsWide = RecordsPerRow * TexelsPerRecord;
constexpr int32_t RecordUnit = 1;  // the record texture's unit; the atlas is on 0

// Clamped at the edges: a sample on the border reads the border's texel,
// never the opposite side's.
void clampToEdge() {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// The whole rows first, then the part of the last row that is used.
void uploadRecords(const QueuedRecord* queued, int32_t count) {
  const float* data = reinterpret_cast<const float*>(queued);
  const int32_t fullRows = count / RecordsPerRow;
  const int32_t rest = count % RecordsPerRow;
  glActiveTexture(GL_TEXTURE0 + RecordUnit);
  if (fullRows > 0)
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, RecordTexelsWide, fullRows, GL_RGBA, GL_FLOAT, data);
  if (rest > 0) {
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, fullRows, rest * TexelsPerRecord, 1, GL_RGBA, GL_FLOAT,
                    data + static_cast<size_t>(fullRows) * RecordTexelsWide * 4);
  }
}

// The view and the sprite table, whose sizes hold the view's scale, for a
// drawing buffer of width x height pixels.
void fitQueue(WebSpriteRenderer& renderer, int32_t width, int32_t height) {
  renderer.width = width;
  renderer.height = height;
  renderer.queue.setView(width, height);
  renderer.queue.buildSpriteTable(copySpriteRects(), SpriteCount, AtlasWidth, AtlasHeight);
}

}  // namespace

WebSpriteRenderer::~WebSpriteRenderer() {
  if (lastDraw.sync != nullptr) glDeleteSync(lastDraw.sync);
  glDeleteTextures(1, &records);
  glDeleteTextures(1, &atlas);
  glDeleteVertexArrays(1, &vao);
}

void WebSpriteRenderer::init(int32_t bufferWidth, int32_t bufferHeight) {
  program.emplace();
  program->attachShader(webSpriteVertexShader, GL_VERTEX_SHADER);
  program->attachShader(webSpriteFragmentShader, GL_FRAGMENT_SHADER);
  program->link();
  glUseProgram(program->program);
  reportGlError("Failed to use program.");
  program->setTextureUniform();
  program->setSampler("u_records", RecordUnit);

  // WebGL2 draws without attributes only with a vertex array bound.
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  reportGlError("Failed to bind vao.");

  atlas = newAtlasTexture();
  clampToEdge();

  glGenTextures(1, &records);
  glActiveTexture(GL_TEXTURE0 + RecordUnit);
  glBindTexture(GL_TEXTURE_2D, records);
  glTexStorage2D(GL_TEXTURE_2D, 1, GL_RGBA32F, RecordTexelsWide, RecordRows);
  // Read by texelFetch, but a float texture is complete only with nearest
  // filters.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  clampToEdge();
  reportGlError("Failed to create the record texture.");

  setFixedRenderState(bufferWidth, bufferHeight);
  queue.reserveLargestFrame();
  fitQueue(*this, bufferWidth, bufferHeight);
  checkOwed = true;
}

void WebSpriteRenderer::resize(int32_t bufferWidth, int32_t bufferHeight) {
  glViewport(0, 0, bufferWidth, bufferHeight);
  fitQueue(*this, bufferWidth, bufferHeight);
  // A new size is a new drawing buffer: the next flush asks whether that failed.
  checkOwed = true;
}

void WebSpriteRenderer::rebuild() {
  // The old names mean nothing in the new context: they are forgotten, not
  // deleted.
  if (program) program->program = 0;
  vao = atlas = records = 0;
  forgetFence(lastDraw);
  init(width, height);
}

void WebSpriteRenderer::flush(double nowMillis) {
  const bool check = checkOwed || nowMillis >= nextCheckMillis;
  flushQueue(queue, program->program, uploadRecords, GL_TRIANGLES, VerticesPerSprite,
             check ? FlushChecks::EachCall : FlushChecks::None);
  if (!check) return;
  checkOwed = false;
  nextCheckMillis = nowMillis + ErrorCheckMillis;
}
