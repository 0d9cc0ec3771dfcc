// The page's one frame in flight. A browser queues the page's drawing for
// its graphics process and returns at once; a page that draws again before
// the last picture is done only lengthens that queue, and its pictures come
// out late or are never shown. A fence after each draw says, without
// waiting, whether the graphics process has got past it.
#pragma once

#include <GLES3/gl3.h>

struct FrameFence {
  GLsync sync = nullptr;  // set after the last draw; none once it was seen passed
};

// Sets the fence after the draw just queued, in place of any earlier one.
void setFence(FrameFence& fence);

// Whether the graphics process has finished everything queued before the
// fence (true when none is set), asked without waiting. WebGL lets a fence
// pass only between the browser's tasks, so a page asking again within one
// task gets the same answer. A context lost meanwhile answers nothing, which
// counts as passed: its drawing does nothing until it comes back.
bool fencePassed(FrameFence& fence);

// After the browser gave a lost context back: the fence was of the old one.
void forgetFence(FrameFence& fence);
