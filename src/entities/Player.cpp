#include "entities/Player.h"

#include "assets/Atlas.h"
#include "render/SpriteQueue.h"

Entity newPlayer() { return Entity(Vec2{0.0f, 0.0f}, Vec2{4.0f, 0.0f}, IVec2{7, 11}, 0.005f, WizardSprite); }

void drawPlayer(const Entity& player, SpriteQueue& renderer, bool showStatusBar) {
  renderer.addSprite(player.currentSprite(), player.position);
  if (!showStatusBar) return;
  // The bar sits at fixed world places near the top-left of the grid.
  renderer.addSprite(BarLeftSprite, Vec2{5.0f, 128.0f});
  // Segment k shows while health > k: a health in (n - 1, n] gives n segments.
  if (player.health > 0.0f) {
    int32_t k = 0;
    do {
      renderer.addSprite(BarSegmentSprite, Vec2{static_cast<float>(10 + k), 129.0f});
      ++k;
    } while (player.health > static_cast<float>(k));
  }
  renderer.addSprite(BarRightSprite, Vec2{110.0f, 128.0f});
}
