#include "screen/ScreenView.h"

#include <algorithm>

namespace {

constexpr float GridWidth = static_cast<float>(WorldWidth);    // cells
constexpr float GridHeight = static_cast<float>(WorldHeight);  // cells
// The grid's shape, WorldWidth / WorldHeight, as a float.
constexpr float GridAspect = 1.7857143f;
static_assert(GridAspect == GridWidth / GridHeight);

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

WorldEdges worldOnScreen(const ScreenView& view) {
  // Normalised-device -1 .. 1 across the screen's pixels; the grid's far
  // edges in single precision, as the vertices that draw them are.
  const auto across = [](float ndc, int32_t pixels) {
    return (static_cast<double>(ndc) + 1.0) * 0.5 * static_cast<double>(pixels);
  };
  return WorldEdges{
      across(view.offset.x, view.width), across(view.offset.x + view.scale.x * GridWidth, view.width),
      across(view.offset.y, view.height), across(view.offset.y + view.scale.y * GridHeight, view.height)};
}

Vec2 screenToWorld(double cx, double cy, int32_t w, int32_t h, Vec2 scale, Vec2 offset) {
  const float ndcX = static_cast<float>(cx) * 2.0f / static_cast<float>(w) - 1.0f;
  const float ndcY = static_cast<float>(static_cast<double>(h) - cy) * 2.0f / static_cast<float>(h) - 1.0f;
  return Vec2{(ndcX - offset.x) / scale.x, (ndcY - offset.y) / scale.y};
}
