// Small fixtures shared by the tests: empty worlds, painting cells, and a
// sprite queue whose vertices tell which sprite went where.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "queue/SpriteQueue.h"
#include "random/Random.h"
#include "world/World.h"

inline std::unique_ptr<World> emptyWorld() { return std::make_unique<World>(); }

// Sets every cell of columns x0..x1 and rows y0..y1 (both ends included).
inline void fillCells(World& world, int32_t x0, int32_t y0, int32_t x1, int32_t y1, CellType type) {
  for (int32_t x = x0; x <= x1; ++x)
    for (int32_t y = y0; y <= y1; ++y) world.cell(x, y) = type;
}

// A world with a Ground floor over rows 0..9, so that feet rest on row 10.
inline std::unique_ptr<World> floorWorld() {
  auto world = emptyWorld();
  fillCells(*world, 0, 0, 249, 9, CellType::Ground);
  return world;
}

inline int32_t countCells(const World& world, CellType type) {
  int32_t n = 0;
  for (CellType c : world.cells) n += c == type ? 1 : 0;
  return n;
}

struct QueuedSprite {
  int32_t sprite;
  Vec2 position;  // world cells
};

// A queue with the identity view (one normalised-device unit per cell, origin
// at world (0, 0)) whose records carry their own sprite index in `size`.
inline SpriteQueue recordingQueue() {
  SpriteQueue queue;
  queue.scale = Vec2{1.0f, 1.0f};
  queue.offset = Vec2{0.0f, 0.0f};
  queue.sprites = std::make_unique<SpriteRecord[]>(SpriteCount);
  for (int32_t i = 0; i < SpriteCount; ++i) {
    queue.sprites[i].size = Vec2{static_cast<float>(i), static_cast<float>(i)};
  }
  queue.spriteCount = SpriteCount;
  return queue;
}

inline std::vector<QueuedSprite> queuedSprites(const SpriteQueue& queue) {
  std::vector<QueuedSprite> out;
  for (const SpriteVertex& v : queue.vertices) {
    out.push_back({static_cast<int32_t>(v.record.size.x), v.position});
  }
  return out;
}

// A random state from which the next draws give exactly k0 / 8388592,
// k1 / 8388592, ... so a test can choose what the random source decides.
// Use values whose run is likely within a few million steps (one or two
// chosen draws); `accept` tells whether a run of draws is wanted.
template <typename Accept>
uint64_t findRandomState(uint64_t from, int draws, Accept accept) {
  if (draws > 16) throw std::invalid_argument("at most 16 draws");
  uint64_t s = from;
  for (;;) {
    uint64_t t = s;
    float r[16];
    for (int i = 0; i < draws; ++i) {
      t = xorshift64(t);
      r[i] = static_cast<float>(t % 8388593u) / 8388592.0f;
    }
    if (accept(r)) return s;
    s = xorshift64(s);
  }
}

// The state whose next draw is exactly k / 8388592 (found once per k).
inline uint64_t stateDrawing(uint32_t k) {
  static std::map<uint32_t, uint64_t> found;
  auto it = found.find(k);
  if (it != found.end()) return it->second;
  const uint64_t s = findRandomState(
      0x2545F4914F6CDD1Dull, 1, [k](const float* r) { return r[0] == static_cast<float>(k) / 8388592.0f; });
  found[k] = s;
  return s;
}

// The number of draws between two random states (at most `limit`), or -1.
inline int drawsBetween(uint64_t from, uint64_t to, int limit = 1000) {
  uint64_t s = from;
  for (int n = 0; n <= limit; ++n) {
    if (s == to) return n;
    s = xorshift64(s);
  }
  return -1;
}

// The state that xorshift64 steps to `s`. The step is linear over the bits
// (each bit it gives is the parity of some bits it takes), so its inverse is
// the inverted bit matrix, read off xorshift64 itself rather than retyped.
inline uint64_t previousRandomState(uint64_t s) {
  struct Inverse {
    uint64_t rows[64];  // bit r of the state before is the parity of rows[r] & s
    Inverse() {
      uint64_t a[64];  // a[r] bit c: bit r of xorshift64(1 << c)
      for (int r = 0; r < 64; ++r) {
        a[r] = 0;
        for (int c = 0; c < 64; ++c) a[r] |= ((xorshift64(uint64_t{1} << c) >> r) & 1u) << c;
        rows[r] = uint64_t{1} << r;
      }
      for (int c = 0; c < 64; ++c) {  // Gauss-Jordan over GF(2)
        int p = c;
        while (!((a[p] >> c) & 1u)) ++p;  // the step is invertible: there is a pivot
        std::swap(a[p], a[c]);
        std::swap(rows[p], rows[c]);
        for (int r = 0; r < 64; ++r) {
          if (r != c && ((a[r] >> c) & 1u)) {
            a[r] ^= a[c];
            rows[r] ^= rows[c];
          }
        }
      }
    }
  };
  static const Inverse inverse;
  uint64_t before = 0;
  for (int r = 0; r < 64; ++r) {
    before |= static_cast<uint64_t>(__builtin_parityll(inverse.rows[r] & s)) << r;
  }
  return before;
}

// A random state from which `skip` draws of no interest come first and the
// next draw is exactly k / 8388592: that draw's state is any value that is k
// mod 8388593, and the state to start from lies skip + 1 steps back from it.
// Found at once, for any k, unlike a search forward.
inline uint64_t stateDrawingAfter(int skip, uint32_t k) {
  uint64_t s = k + 8388593ull * 0x9E3779B9ull;  // k mod 8388593, with the high bits mixed
  for (int i = 0; i <= skip; ++i) s = previousRandomState(s);
  return s;
}

// The same, but the `skip` draws before the chosen one must pass `accept`
// (it gets them in order): each other multiple of 8388593 in the high bits
// gives other draws before it, so a few tries find one for a loose test.
template <typename Accept>
uint64_t stateDrawingAfter(int skip, uint32_t k, Accept accept) {
  if (skip > 16) throw std::invalid_argument("at most 16 draws before");
  for (uint64_t m = 0x9E3779B9ull;; ++m) {
    uint64_t s = k + 8388593ull * m;
    for (int i = 0; i <= skip; ++i) s = previousRandomState(s);
    float r[16];
    uint64_t t = s;
    for (int i = 0; i < skip; ++i) {
      t = xorshift64(t);
      r[i] = static_cast<float>(t % 8388593u) / 8388592.0f;
    }
    if (accept(r)) return s;
  }
}

// The first draw k / 8388592 that is not below the single-precision
// threshold p: the draw "at" p. The one before it is the last that passes
// `r < p`.
inline uint32_t firstDrawNotBelow(float p) {
  uint32_t k = static_cast<uint32_t>(p * 8388592.0f) - 2;
  while (static_cast<float>(k) / 8388592.0f < p) ++k;
  return k;
}
