// A few of the frame's loops are written for speed: a random float is a
// product rather than a division, the entities' grid scans or a column's
// cells together without a branch per cell, and the drawing queues a list of
// sprites in one batch. Each must give exactly, bit for bit, what the plain
// loop gives; these tests hold each one against a plain version on many
// random cases, the awkward ones included.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

#include "atlas/Atlas.h"
#include "draw/DrawPlay.h"
#include "draw/Glitter.h"
#include "entities/Physics.h"
#include "entities/Player.h"
#include "levels/Levels.h"
#include "play/PlayState.h"
#include "queue/SpriteQueue.h"
#include "random/Random.h"
#include "world/Sprites.h"
#include "world/World.h"

namespace {

// The plain functions spell out the grid's collision, support and body-marking rules cell by cell,
// and Cases supplies seeded worlds and positions for them. The grid test paints a world, probes it
// many times and hands the same input to a plain function and its fast counterpart. The random
// float test goes through the whole range of remainders, then replays single draws by rewinding
// the shared randomState. The drawing test fills two queues from one played world and compares
// their vertices in order.
constexpr float Inf = std::numeric_limits<float>::infinity();
constexpr float NaN = std::numeric_limits<float>::quiet_NaN();

// ---- the plain versions -------------------------------------------------

int32_t plainCell(float v) { return static_cast<int32_t>(std::clamp(v, -1024.0f, 1024.0f)); }

// The ranges are half-open and cut to the grid, so cells outside the world are never solid and an
// empty or reversed range gives false. Goal cells count as passable, like Empty ones.
bool plainSolidIn(const World& w, int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  for (int32_t x = std::max(x0, 0); x < std::min(x1, WorldWidth); ++x)
    for (int32_t y = std::max(y0, 0); y < std::min(y1, WorldHeight); ++y)
      if (w.cell(x, y) != CellType::Empty && w.cell(x, y) != CellType::Goal) return true;
  return false;
}

// A box covers each cell it overlaps, hence floor at the low end and ceil at the high end. With cx
// = 10.25 and a width of 3 the range is 10 to 14, so columns 10 to 13 are tested; with cx = 10 it
// is only 10 to 12.
bool plainCollides(const Entity& e, Vec2 at, const World& w) {
  const float cx = at.x + e.boxOffset.x;
  const float cy = at.y + e.boxOffset.y;
  // plainCell clamps before the integer conversion, because converting a value such as 1.0e30 to
  // int32_t directly would be undefined.
  return plainSolidIn(w, plainCell(std::floor(cx)), plainCell(std::floor(cy)),
                      plainCell(std::ceil(cx + static_cast<float>(e.boxSize.x))),
                      plainCell(std::ceil(cy + static_cast<float>(e.boxSize.y))));
}

// Support is Snow or Ground anywhere in rows 0 to belowRow - 1, not just in the row directly
// beneath. Occupied cells don't count, and a belowRow of 0 or less finds nothing.
bool plainSupport(const World& w, int32_t column, int32_t belowRow) {
  if (column < 0 || column >= WorldWidth) return false;
  for (int32_t y = 0; y < std::min(belowRow, WorldHeight); ++y)
    if (w.cell(column, y) == CellType::Snow || w.cell(column, y) == CellType::Ground) return true;
  return false;
}

// Unlike plainCollides this truncates both ends and includes the last cell: cx = 10 with a width
// of 3 marks columns 10 to 13, where a collision tests 10 to 12. Only cells equal to `from`
// change, so stamping a body leaves Snow or Ground beneath it alone.
void plainReplaceUnderBody(const Entity& e, World& w, CellType from, CellType to) {
  const float cx = e.position.x + e.boxOffset.x;
  const float cy = e.position.y + e.boxOffset.y;
  const int32_t x0 = std::max(plainCell(std::trunc(cx)), 0);
  const int32_t y0 = std::max(plainCell(std::trunc(cy)), 0);
  const int32_t x1 = std::min(plainCell(std::trunc(cx + static_cast<float>(e.boxSize.x))), WorldWidth - 1);
  const int32_t y1 = std::min(plainCell(std::trunc(cy + static_cast<float>(e.boxSize.y))), WorldHeight - 1);
  for (int32_t x = x0; x <= x1; ++x)
    for (int32_t y = y0; y <= y1; ++y)
      if (w.cell(x, y) == from) w.cell(x, y) = to;
}

// ---- random cases -------------------------------------------------------

struct Cases {
  std::mt19937_64 rng;
  explicit Cases(uint64_t seed) : rng(seed) {}
  float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
  // Gives 0 to n - 1; n must be positive, since 0 would divide by zero.
  int32_t below(int32_t n) { return static_cast<int32_t>(rng() % static_cast<uint64_t>(n)); }

  // Patches of every cell type, so that runs of cells start and end anywhere.
  void paint(World& w) {
    const int32_t patches = below(40);
    for (int32_t p = 0; p < patches; ++p) {
      const int32_t x0 = below(WorldWidth);
      const int32_t y0 = below(WorldHeight);
      const int32_t x1 = std::min(x0 + below(30), WorldWidth - 1);
      const int32_t y1 = std::min(y0 + below(30), WorldHeight - 1);
      const auto type = static_cast<CellType>(below(5));
      // About a quarter of a patch's cells are emptied, which breaks up the runs within it. Later
      // patches overwrite earlier ones.
      for (int32_t x = x0; x <= x1; ++x)
        for (int32_t y = y0; y <= y1; ++y) w.cell(x, y) = below(4) == 0 ? CellType::Empty : type;
    }
  }

  // A coordinate inside, on the edges of, or far from a range up to `extent`.
  float coordinate(float extent) {
    // These sit where rounding changes its answer, or far off the grid. For instance -1.0e-40f
    // floors to -1 but truncates to 0, which tells the collision rule from the body-marking rule.
    static constexpr float special[] = {0.0f,   -0.0f,      0.5f,      0.49999997f, 1.0f,     137.5f,
                                        138.5f, 138.49998f, 139.0f,    140.0f,      248.5f,   248.49998f,
                                        249.0f, 249.00002f, -1.0e-40f, 1.0e30f,     -1.0e30f, 1.0e-30f};
    // One draw in six takes a special value, one may fall up to 20 outside the range, and the
    // other four stay inside it.
    switch (below(6)) {
      case 0:
        return special[below(static_cast<int32_t>(std::size(special)))];
      case 1:
        return uniform(-20.0f, extent + 20.0f);
      default:
        return uniform(0.0f, extent);
    }
  }

  float velocity() {
    switch (below(8)) {
      case 0:
        return uniform(-1.0e6f, 1.0e6f);
      case 1:
        return uniform(-1.0e-3f, 1.0e-3f);
      case 2:
        return 0.0f;
      default:
        return uniform(-40.0f, 40.0f);
    }
  }
};

// Comparing bytes is stricter than ==: 0.0f and -0.0f count as different.
bool sameBits(const void* a, const void* b, size_t n) { return std::memcmp(a, b, n) == 0; }

template <typename T>
bool sameList(const std::vector<T>& a, const std::vector<T>& b) {
  // The empty check keeps memcmp from being given the null pointer that an empty vector's data()
  // may return.
  return a.size() == b.size() && (a.empty() || sameBits(a.data(), b.data(), a.size() * sizeof(T)));
}

// ---- the tests ----------------------------------------------------------

TEST(FastPaths, RandomFloatIsTheFloatDivisionForEveryDraw) {
  // randomFloat takes k = state mod 8388593 to k / 8388592 by a product with
  // the double reciprocal; it rounds as the float division for every k.
  uint32_t wrong = 0;
  // The range is small enough to try in full, and every k is below 2^24, so its conversion to
  // float is exact.
  for (uint32_t k = 0; k <= 8388592u; ++k) {
    // volatile makes the quotient be stored as a real float, without any extra precision the
    // compiler might carry.
    volatile float divided = static_cast<float>(k) / 8388592.0f;
    wrong += unitFloat(k) != divided;
  }
  EXPECT_EQ(wrong, 0u);
  // And a run of draws is that division, state after state.
  randomState = InitialRandomSeed;
  for (int i = 0; i < 100000; ++i) {
    const uint64_t before = randomState;
    const float drawn = randomFloat();
    // Rewinding lets nextRandom start from the same state as randomFloat did; its step then also
    // moves the loop on to the next state.
    randomState = before;
    const uint64_t k = nextRandom() % 8388593u;
    ASSERT_EQ(drawn, static_cast<float>(k) / 8388592.0f) << "state " << before;
  }
}

TEST(FastPaths, GridScansMatchTheCellByCellLoops) {
  Cases c(77);
  for (int round = 0; round < 200; ++round) {
    World w;
    c.paint(w);
    for (int probe = 0; probe < 200; ++probe) {
      // Columns run from 10 left of the grid to 9 past its last column, so the off-grid answers
      // are compared too.
      const int32_t column = c.below(WorldWidth + 20) - 10;
      const int32_t below = c.below(WorldHeight + 40) - 20;
      ASSERT_EQ(hasSupport(w, column, below), plainSupport(w, column, below)) << column << " " << below;
      const int32_t last = column + c.below(60) - 30;
      bool any = false;
      // The column range includes both ends, and min and max put them in order because `last` may
      // lie on either side of `column`.
      for (int32_t x = std::min(column, last); x <= std::max(column, last); ++x)
        any = any || plainSupport(w, x, below);
      ASSERT_EQ(hasSupportIn(w, std::min(column, last), std::max(column, last), below), any);

      Entity e(Vec2{c.coordinate(250.0f), c.coordinate(140.0f)}, Vec2{static_cast<float>(c.below(5)), 0.0f},
               IVec2{1 + c.below(9), 1 + c.below(20)}, 0.0f, 0);
      const Vec2 at{e.position.x + c.uniform(-2.0f, 2.0f), e.position.y + c.uniform(-2.0f, 2.0f)};
      ASSERT_EQ(collides(e, at, w), plainCollides(e, at, w)) << at.x << " " << at.y;

      World replaced;
      World expected;
      // Both copies start from the painted cells, so w stays unchanged for the remaining probes of
      // the round.
      std::memcpy(replaced.cells, w.cells, sizeof w.cells);
      std::memcpy(expected.cells, w.cells, sizeof w.cells);
      if (probe % 2 == 0) {
        clearBody(e, replaced);
        plainReplaceUnderBody(e, expected, CellType::Occupied, CellType::Empty);
      } else {
        stampBody(e, replaced);
        plainReplaceUnderBody(e, expected, CellType::Empty, CellType::Occupied);
      }
      // The whole grid is compared, so a stray write outside the body fails as well.
      ASSERT_TRUE(sameBits(replaced.cells, expected.cells, sizeof w.cells))
          << e.position.x << " " << e.position.y;
    }
  }
}

TEST(FastPaths, QueuingALevelMatchesAddSpriteOneByOne) {
  auto rects = std::make_unique<SpriteRect[]>(SpriteCount);
  std::copy(spriteRects.begin(), spriteRects.end(), rects.get());
  SpriteQueue fast;
  fast.setView(1920, 1080);
  fast.buildSpriteTable(std::move(rects), SpriteCount, AtlasWidth, AtlasHeight);
  SpriteQueue plain;
  plain.setView(1920, 1080);
  // The first table was moved into `fast`, so `plain` needs its own copy.
  rects = std::make_unique<SpriteRect[]>(SpriteCount);
  std::copy(spriteRects.begin(), spriteRects.end(), rects.get());
  plain.buildSpriteTable(std::move(rects), SpriteCount, AtlasWidth, AtlasHeight);

  for (int32_t level = 0; level < LevelCount; ++level) {
    PlayState play;
    startFreshPlay(play, level);
    for (int f = 0; f < 300; ++f) updatePlay(play);
    const World& w = *play.world;
    const int64_t clock = 123456789 + level;
    // Something already queued, and a queue both with and without room.
    for (const bool roomy : {false, true}) {
      fast.vertices = {};
      plain.vertices.clear();
      if (roomy) fast.vertices.reserve(20000);
      fast.addSprite(7, Vec2{1.0f, 2.0f});
      plain.addSprite(7, Vec2{1.0f, 2.0f});
      drawWorld(w, clock, fast);
      // The step comes from the same clock that drawWorld was given; otherwise the snow sprites
      // could differ.
      const int32_t step = glitterStep(clock);
      // Decorations, then snowflakes, then living entities: the lists are compared position by
      // position, so this order must match drawWorld's.
      for (const Decoration& d : w.decorations) {
        const int32_t sprite =
            d.sprite == SnowSprite ? SnowSprite + glitterOffsetAtStep(d.x, d.y, step) : d.sprite;
        plain.addSprite(sprite, Vec2{static_cast<float>(d.x), static_cast<float>(d.y)});
      }
      for (const Snowflake& f : w.snowflakes) plain.addSprite(GroundSprite, f.position);
      for (const auto& e : w.entities)
        if (!e->dead) plain.addSprite(e->currentSprite(), e->position);
      ASSERT_TRUE(sameList(fast.vertices, plain.vertices)) << "level " << level;
    }
  }
}

}  // namespace
