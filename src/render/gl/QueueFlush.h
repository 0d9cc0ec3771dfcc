// The flush both renderers share: the queue uploaded, drawn in one call
// clipped to the world's rectangle, and emptied. Only the upload and the
// primitives a sprite becomes are each renderer's own.
#pragma once

#include <cstdint>

#include "queue/SpriteQueue.h"

// Puts the first `count` queued sprites where the renderer's shaders read
// them.
using SpriteUpload = void (*)(const SpriteVertex* sprites, int32_t count);

// Whether a flush asks OpenGL after each of its calls whether it failed. In a
// browser each question waits until the graphics process has done all that
// was queued before it, so the page asks only now and then; the desktop's
// driver answers from its own side, so the desktop asks every frame.
enum class FlushChecks { EachCall, None };

// Selects `program`, uploads the queue with `upload`, draws it as
// `verticesPerSprite` vertices of `mode` for each sprite, in queue order,
// and empties the queue, keeping its storage. More than MaxQueuedSprites are
// reported as a failed upload and cut to the first ones, so the draw never
// reads past what the renderer holds; that report needs no question to
// OpenGL and is made with either `checks`.
void flushQueue(SpriteQueue& queue, uint32_t program, SpriteUpload upload, uint32_t mode,
                int32_t verticesPerSprite, FlushChecks checks);
