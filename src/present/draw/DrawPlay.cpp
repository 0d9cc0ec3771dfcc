#include "draw/DrawPlay.h"

#include "atlas/Atlas.h"
#include "draw/Glitter.h"
#include "world/Sprites.h"

namespace {

// The health bar sits at fixed world places near the top-left of the grid.
constexpr Vec2 BarLeftAt{5.0f, 128.0f};     // cells
constexpr Vec2 BarRightAt{110.0f, 128.0f};  // cells
constexpr int32_t FirstSegmentColumn = 10;  // segment k sits at column 10 + k
constexpr float SegmentRow = 129.0f;        // the segments sit a row above the caps' foot

}  // namespace

void drawWorld(const World& world, int64_t clockMillis, SpriteQueue& queue) {
  // One frame shows one glitter pattern, so the clock is read once.
  const int32_t step = glitterStep(clockMillis);
  const std::vector<Decoration>& decorations = world.decorations;
  queue.addSprites(decorations.size(), [&](size_t i) {
    const Decoration& d = decorations[i];
    const int32_t sprite =
        d.sprite == SnowSprite ? SnowSprite + glitterOffsetAtStep(d.x, d.y, step) : d.sprite;
    return SpritePlacement{sprite, Vec2{static_cast<float>(d.x), static_cast<float>(d.y)}};
  });
  const std::vector<Snowflake>& flakes = world.snowflakes;
  queue.addSprites(flakes.size(), [&](size_t i) {
    return SpritePlacement{GroundSprite, flakes[i].position};
  });
  for (const auto& e : world.entities) {
    if (!e->dead) queue.addSprite(e->currentSprite(), e->position);
  }
}

void drawPlayer(const Entity& player, bool showStatusBar, SpriteQueue& queue) {
  queue.addSprite(player.currentSprite(), player.position);
  if (!showStatusBar) return;
  queue.addSprite(BarLeftSprite, BarLeftAt);
  // Segment k shows while health > k: a health in (n - 1, n] gives n segments.
  if (player.health > 0.0f) {
    int32_t k = 0;
    do {
      queue.addSprite(BarSegmentSprite, Vec2{static_cast<float>(FirstSegmentColumn + k), SegmentRow});
      ++k;
    } while (player.health > static_cast<float>(k));
  }
  queue.addSprite(BarRightSprite, BarRightAt);
}

void drawPlay(const PlayState& play, int64_t clockMillis, SpriteQueue& queue) {
  drawWorld(*play.world, clockMillis, queue);
  drawPlayer(play.player, !play.world->hideStatusBar, queue);
}
