// One step of a world: the entities act, the snowflakes fall, drift in the
// wind and freeze into snow, and the gusts decay.
#include <algorithm>
#include <cmath>
#include <vector>

#include "levels/Random.h"
#include "world/Sprites.h"
#include "world/World.h"

namespace {

constexpr float FlakeGravity = 2.0f;      // cells/s taken from a flake's fall speed per step
constexpr float FlakeDamping = 0.9f;      // per step; with gravity a flake falls at 18 cells/s at most
constexpr float GustNearSquared = 10.0f;  // cells^2: closer flakes get the gust's full strength
constexpr float SettleChance = 0.15f;     // per step spent in a cell: buried or frozen
constexpr float ThinningChance = 0.1f;    // a frozen flake leaves the snowfall for good
constexpr float GustDecay = 0.95f;        // per step
constexpr float GustEndSquared = 1.1f;    // (cells/s)^2: a gust weaker than this is dropped
constexpr float TopRow = 140.0f;

bool isSnow(const World& world, int32_t x, int32_t y) { return world.cell(x, y) == CellType::Snow; }

bool hasSnowNeighbour(const World& world, IVec2 c) {
  return isSnow(world, c.x - 1, c.y - 1) || isSnow(world, c.x - 1, c.y) || isSnow(world, c.x - 1, c.y + 1) ||
         isSnow(world, c.x, c.y - 1) || isSnow(world, c.x, c.y + 1) || isSnow(world, c.x + 1, c.y - 1) ||
         isSnow(world, c.x + 1, c.y) || isSnow(world, c.x + 1, c.y + 1);
}

// The snowflake phase's draws from the random source, made ahead of use. A
// flake's whole move hangs on its first draw, so making the draws early takes
// the random source's latency off every flake's path. The values are exactly
// what randomFloat gives, in the same order; sync() leaves the shared state
// just past the draws used, as if they had been drawn one by one.
class DrawsAhead {
 public:
  DrawsAhead() { restart(); }

  // The value of the draw `ahead` places after the next one.
  float peek(uint64_t ahead) {
    if (made - used <= ahead) {
      // Eight at a time, well before they are needed.
      while (made - used < Size - Batch) make();
    }
    return values[(used + ahead) & Mask];
  }
  float next() {
    const float v = peek(0);
    usedState = states[used & Mask];
    ++used;
    return v;
  }
  // How many draws have been used so far; it only ever grows.
  uint64_t count() const { return used; }
  // Puts the shared state just past the draws used.
  void sync() const { randomState = usedState; }
  // Forgets the draws made ahead, after someone else drew from the shared state.
  void restart() {
    made = used;
    cursor = randomState;
    usedState = randomState;
  }

 private:
  static constexpr uint64_t Size = 32;  // a power of two
  static constexpr uint64_t Mask = Size - 1;
  static constexpr uint64_t Batch = 8;  // Size - Batch exceeds the 15 draws the lanes look ahead
  void make() {
    randomState = cursor;
    values[made & Mask] = randomFloat();
    cursor = randomState;
    states[made & Mask] = cursor;
    ++made;
  }
  float values[Size]{};
  uint64_t states[Size]{};
  uint64_t made = 0;
  uint64_t used = 0;
  uint64_t cursor = 0;     // the state after the last draw made
  uint64_t usedState = 0;  // the state after the last draw used
};

// Four floats that the compiler keeps in one vector register; every
// operation works on each element alone, rounded exactly as on one float.
using Float4 = float __attribute__((vector_size(16)));
using Int4 = int32_t __attribute__((vector_size(16)));

// The next eight flakes moved ahead side by side: gravity, jitter, every
// gust, damping and the position, each lane with exactly the operations and
// order of one flake. Summing the gusts is a long chain of dependent
// additions per flake; the lanes run eight such chains at once. Which draw is
// a lane's jitter depends on how many draws the flakes before it use: two
// (jitter and settle test) for nearly all, one for a flake high up in the top
// row, where it cannot settle. A lane whose guess turns out wrong is not used.
struct FlakesAhead {
  static constexpr size_t Lanes = 8;
  static constexpr size_t Halves = Lanes / 4;
  size_t first = 0;
  size_t count = 0;
  bool stale = true;         // the list changed under the lanes
  uint64_t drawAt[Lanes]{};  // draws used when the lane's flake starts, as guessed
  Float4 px[Halves]{}, py[Halves]{}, vx[Halves]{}, vy[Halves]{};

  // The moved flake of slot i, when the lanes hold it.
  bool holds(size_t i, uint64_t drawsUsed) const {
    return !stale && i >= first && i - first < count && drawAt[i - first] == drawsUsed;
  }
  Vec2 position(size_t k) const { return Vec2{px[k / 4][k % 4], py[k / 4][k % 4]}; }
  Vec2 velocity(size_t k) const { return Vec2{vx[k / 4][k % 4], vy[k / 4][k % 4]}; }

  void move(const std::vector<Snowflake>& flakes, size_t from, const std::vector<Gust>& gusts,
            DrawsAhead& draws) {
    first = from;
    count = std::min(Lanes, flakes.size() - from);
    stale = false;
    uint64_t ahead = 0;
    for (size_t k = 0; k < Lanes; ++k) {
      const Snowflake& f = flakes[from + std::min(k, count - 1)];  // spare lanes repeat the last flake
      drawAt[k] = draws.count() + ahead;
      px[k / 4][k % 4] = f.position.x;
      py[k / 4][k % 4] = f.position.y;
      vy[k / 4][k % 4] = f.velocity.y - FlakeGravity;
      vx[k / 4][k % 4] = f.velocity.x + (draws.peek(ahead) * 2.0f - 1.0f);
      ahead += f.position.y + 0.5f >= 139.0f ? 1 : 2;
    }
    // Every gust pushes along its own velocity, falling off with the squared
    // distance and capped within sqrt(10) cells (also when the distance is NaN).
    const Float4 near = Float4{} + GustNearSquared;
    for (const Gust& g : gusts) {
      for (size_t h = 0; h < Halves; ++h) {
        const Float4 dx = g.position.x - px[h];
        const Float4 dy = g.position.y - py[h];
        const Float4 d = dx * dx + dy * dy;
        const Int4 far = d > near;
        const Float4 q = reinterpret_cast<Float4>((reinterpret_cast<Int4>(d) & far) |
                                                  (reinterpret_cast<Int4>(near) & ~far));
        vx[h] = vx[h] + g.velocity.x / q;
        vy[h] = vy[h] + g.velocity.y / q;
      }
    }
    for (size_t h = 0; h < Halves; ++h) {
      vx[h] = vx[h] * FlakeDamping;
      vy[h] = vy[h] * FlakeDamping;
      px[h] = px[h] + vx[h] / 60.0f;
      py[h] = py[h] + vy[h] / 60.0f;
    }
  }
};

}  // namespace

bool World::freezeSnowflake(size_t i, IVec2 c) {
  snowflakes[i].position = Vec2{randomFloat() * 250.0f, TopRow};  // keeps its velocity
  cell(c.x, c.y) = CellType::Snow;
  decorations.push_back({c.x, c.y, SnowSprite});
  if (randomFloat() < ThinningChance) {
    snowflakes[i] = snowflakes.back();
    snowflakes.pop_back();
    return true;
  }
  return false;
}

void World::update(const Vec2& playerPosition) {
  // Entities first, so that their Occupied cells have moved when flakes look.
  for (size_t i = 0; i < entities.size(); ++i) {
    if (!entities[i]->dead) entities[i]->update(*this, playerPosition);
  }

  // Snowflakes; a removal moves the last flake into the slot, which is then
  // processed in this same step, so every flake moves exactly once.
  DrawsAhead draws;
  FlakesAhead ahead;
  for (size_t i = 0; i < snowflakes.size();) {
    if (!ahead.holds(i, draws.count())) ahead.move(snowflakes, i, gusts, draws);
    Snowflake& f = snowflakes[i];
    const size_t k = i - ahead.first;
    draws.next();  // the jitter, already in the lane
    f.velocity = ahead.velocity(k);
    f.position = ahead.position(k);

    if (f.position.y < 0.0f || f.position.x < 0.0f || f.position.x > 249.0f) {
      // Left the level: back to the top; above the top it simply falls back.
      f.position = Vec2{draws.next() * 250.0f, TopRow};
      f.velocity = Vec2{0.0f, 0.0f};
      ++i;
      continue;
    }
    // The cell holding the flake's centre, floor(position + 0.5), with one
    // cell of margin all round so that its eight neighbours lie inside the
    // grid. For a floor from 1 to 248 the sum lies in [1, 249), where the
    // conversion toward zero is the floor: no floor call per flake.
    const float sx = f.position.x + 0.5f;
    const float sy = f.position.y + 0.5f;
    if (sx >= 1.0f && sx < 249.0f && sy >= 1.0f && sy < 139.0f && draws.next() < SettleChance) {
      const IVec2 c{static_cast<int32_t>(sx), static_cast<int32_t>(sy)};
      const CellType here = cell(c.x, c.y);
      if (here == CellType::Snow || here == CellType::Ground) {
        // Buried: back to the top.
        f.position = Vec2{draws.next() * 250.0f, TopRow};
        f.velocity = Vec2{0.0f, 0.0f};
      } else if ((here == CellType::Empty || here == CellType::Occupied) && hasSnowNeighbour(*this, c)) {
        // Freezing draws from the shared state itself, which puts the draws
        // made ahead, and the lanes made with them, out of step.
        draws.sync();
        const bool removed = freezeSnowflake(i, c);
        draws.restart();
        ahead.stale = true;
        if (removed) continue;
      }
    }
    ++i;
  }
  draws.sync();

  for (size_t i = 0; i < gusts.size();) {
    Gust& g = gusts[i];
    g.velocity = Vec2{g.velocity.x * GustDecay, g.velocity.y * GustDecay};
    if (g.velocity.x * g.velocity.x + g.velocity.y * g.velocity.y < GustEndSquared) {
      g = gusts.back();
      gusts.pop_back();
    } else {
      ++i;
    }
  }
}
