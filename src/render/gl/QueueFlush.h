// The flush both renderers share: the queue uploaded, drawn in one call
// clipped to the world's rectangle, and emptied. Only the upload and the
// primitives a sprite becomes are each renderer's own.
#pragma once

#include <cstdint>

#include "queue/SpriteQueue.h"

// Puts the first `count` queued sprites where the renderer's shaders read
// them.
using SpriteUpload = void (*)(const SpriteVertex* sprites, int32_t count);

// Selects `program`, uploads the queue with `upload`, draws it as
// `verticesPerSprite` vertices of `mode` for each sprite, in queue order,
// and empties the queue, keeping its storage. More than MaxQueuedSprites are
// reported as a failed upload and cut to the first ones, so the draw never
// reads past what the renderer holds.
void flushQueue(SpriteQueue& queue, uint32_t program, SpriteUpload upload, uint32_t mode,
                int32_t verticesPerSprite);
