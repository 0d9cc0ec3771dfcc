#include "gl/QueueFlush.h"

#include <algorithm>
#include <cstddef>
#include <iostream>

#include "gl/GlApi.h"
#include "gl/GlError.h"

namespace {

const char* const UploadFailed = "Failed to upload vertex data.";

}  // namespace

void flushQueue(SpriteQueue& queue, uint32_t program, SpriteUpload upload, uint32_t mode,
                int32_t verticesPerSprite, FlushChecks checks) {
  const bool checked = checks == FlushChecks::EachCall;
  const auto failed = [checked](const char* message) { return checked && reportGlError(message); };

  glUseProgram(program);
  failed("Failed to use program.");

  const size_t queued = queue.vertices.size();
  const int32_t drawn = static_cast<int32_t>(std::min(queued, static_cast<size_t>(MaxQueuedSprites)));
  upload(queue.vertices.data(), drawn);
  // An overfull queue is reported like a failed upload, in one line either way.
  if (!failed(UploadFailed) && queued > static_cast<size_t>(drawn)) {
    std::cerr << UploadFailed << std::endl;
  }

  // Only the world's rectangle is drawn: a flake coming in above the top row,
  // or a jump above it, stays out of the bands beside or above the grid. The
  // test is off again afterwards, so that a clear covers the whole window.
  const WorldBox& box = queue.box;
  glScissor(box.x, box.y, box.width, box.height);
  glEnable(GL_SCISSOR_TEST);
  glDrawArrays(mode, 0, drawn * verticesPerSprite);
  glDisable(GL_SCISSOR_TEST);
  failed("Draw call failed.");
  queue.vertices.clear();
}
