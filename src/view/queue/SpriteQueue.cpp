#include "queue/SpriteQueue.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The largest level plus a full snowfall, with room to spare.
constexpr size_t LargestFrameSprites = 16384;

}  // namespace

WorldBox worldBoxFor(const SpriteView& view, int32_t width, int32_t height) {
  // A pixel is drawn when its centre lies inside the world's rectangle: the
  // edges in pixels, rounded to the nearest pixel boundary.
  const auto edge = [](double at, int32_t pixels) {
    const double rounded = std::ceil(at - 0.5);
    return static_cast<int32_t>(std::clamp(rounded, 0.0, static_cast<double>(pixels)));
  };
  const WorldEdges world = worldOnScreen(ScreenView{width, height, view.scale, view.offset});
  const int32_t left = edge(world.left, width);
  const int32_t right = edge(world.right, width);
  const int32_t bottom = edge(world.bottom, height);
  const int32_t top = edge(world.top, height);
  return WorldBox{left, bottom, right - left, top - bottom};
}

SpriteRecord spriteRecordFor(const SpriteRect& rect, Vec2 scale, int32_t atlasWidth, int32_t atlasHeight) {
  const float aw = static_cast<float>(atlasWidth);
  const float ah = static_cast<float>(atlasHeight);
  SpriteRecord record{};
  // The 0.001 overlap hides hairline gaps between neighbouring 1x1 sprites.
  record.size =
      Vec2{static_cast<float>(rect.w) * scale.x + 0.001f, static_cast<float>(rect.h) * scale.y + 0.001f};
  // The atlas is stored top row first, so the quad's bottom samples the
  // higher texture row and the sprite shows upright.
  record.texLB = Vec2{static_cast<float>(rect.x) / aw, static_cast<float>(atlasHeight - rect.y) / ah};
  record.texRT = Vec2{static_cast<float>(rect.x + rect.w) / aw,
                      static_cast<float>(atlasHeight - (rect.y + rect.h)) / ah};
  return record;
}

void SpriteQueue::setView(int32_t width, int32_t height) {
  const SpriteView view = viewFor(width, height);
  aspect = view.aspect;
  scale = view.scale;
  offset = view.offset;
  box = worldBoxFor(view, width, height);
}

void SpriteQueue::buildSpriteTable(std::unique_ptr<SpriteRect[]> rects, int32_t count, int32_t atlasWidth,
                                   int32_t atlasHeight) {
  sprites = std::make_unique<SpriteRecord[]>(static_cast<size_t>(count));
  for (int32_t i = 0; i < count; ++i) {
    sprites[i] = spriteRecordFor(rects[i], scale, atlasWidth, atlasHeight);
  }
  spriteCount = count;
  rects.reset();
}

void SpriteQueue::reserveLargestFrame() { vertices.reserve(LargestFrameSprites); }
