#include "webgl/FrameFence.h"

void setFence(FrameFence& fence) {
  if (fence.sync != nullptr) glDeleteSync(fence.sync);
  // A lost context gives no fence, and the next frame draws as if passed.
  fence.sync = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

bool fencePassed(FrameFence& fence) {
  if (fence.sync == nullptr) return true;
  // The status is left as set here when WebGL answers nothing.
  GLint status = GL_SIGNALED;
  glGetSynciv(fence.sync, GL_SYNC_STATUS, 1, nullptr, &status);
  if (status != GL_SIGNALED) return false;
  glDeleteSync(fence.sync);
  fence.sync = nullptr;
  return true;
}

void forgetFence(FrameFence& fence) { fence.sync = nullptr; }
