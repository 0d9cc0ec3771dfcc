#include "queue/SpriteQueue.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float GridWidth = static_cast<float>(WorldWidth);    // cells
constexpr float GridHeight = static_cast<float>(WorldHeight);  // cells
// The grid's shape, WorldWidth / WorldHeight, as a float.
constexpr float GridAspect = 1.7857143f;
static_assert(GridAspect == GridWidth / GridHeight);

// The largest level plus a full snowfall, with room to spare.
constexpr size_t LargestFrameSprites = 16384;

}  // namespace

SpriteView viewFor(int32_t width, int32_t height) {
  SpriteView view{};
  view.aspect = static_cast<float>(width) / static_cast<float>(height);
  view.scale = Vec2{2.0f / GridWidth, 2.0f / GridHeight};
  // This makes a cell as wide as it is high.
  view.scale.x = (GridAspect / view.aspect) * view.scale.x;
  // Half the world's width in normalised-device units when the grid fills the
  // height; above 1 the window is narrower than the grid.
  const float m = view.scale.x * GridWidth * 0.5f;
  if (m > 1.0f) {
    // Narrower: everything is shrunk by m, so the grid fills the width and is
    // centred vertically, with bands above and below.
    view.scale.x = view.scale.x / m;
    view.scale.y = view.scale.y / m;
    view.offset.x = std::max(1.0f - view.scale.x * GridWidth * 0.5f, 0.0f) - 1.0f;
    view.offset.y = -(view.scale.y * GridHeight * 0.5f);
    return view;
  }
  // As wide or wider: the grid fills the height and is centred horizontally.
  view.offset.x = std::max(1.0f - view.scale.x * GridWidth * 0.5f, 0.0f) - 1.0f;
  view.offset.y = -1.0f;
  return view;
}

WorldBox worldBoxFor(const SpriteView& view, int32_t width, int32_t height) {
  // A pixel is drawn when its centre lies inside the world's rectangle: the
  // edges in pixels, rounded to the nearest pixel boundary.
  const auto edge = [](float ndc, int32_t pixels) {
    const double at = (static_cast<double>(ndc) + 1.0) * 0.5 * static_cast<double>(pixels);
    const double rounded = std::ceil(at - 0.5);
    return static_cast<int32_t>(std::clamp(rounded, 0.0, static_cast<double>(pixels)));
  };
  const int32_t left = edge(view.offset.x, width);
  const int32_t right = edge(view.offset.x + view.scale.x * GridWidth, width);
  const int32_t bottom = edge(view.offset.y, height);
  const int32_t top = edge(view.offset.y + view.scale.y * GridHeight, height);
  return WorldBox{left, bottom, right - left, top - bottom};
}

Vec2 screenToWorld(double cx, double cy, int32_t w, int32_t h, Vec2 scale, Vec2 offset) {
  const float ndcX = static_cast<float>(cx) * 2.0f / static_cast<float>(w) - 1.0f;
  const float ndcY = static_cast<float>(static_cast<double>(h) - cy) * 2.0f / static_cast<float>(h) - 1.0f;
  return Vec2{(ndcX - offset.x) / scale.x, (ndcY - offset.y) / scale.y};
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
