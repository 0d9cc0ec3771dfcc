// A steady frame allocates nothing. This executable counts every call of the
// global operator new. Each level is played for 600 frames: update, queue
// the sprites for a 1920 x 1080 window and empty the queue (or flush it
// through the real renderer when an X display is there).
//
// The rule: after the first frame, a frame allocates at most once for each
// list whose capacity grew in it (decorations, snowflakes, gusts, entities,
// the vertex queue); a list growing past its capacity is the vector's
// amortised doubling, not a per-frame cost. A frame that builds a level (the
// goal reached, or the same level again after a death) is exempt.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "GlSupport.h"
#include "atlas/Atlas.h"
#include "draw/DrawPlay.h"
#include "gl/SpriteRenderer.h"
#include "levels/Levels.h"
#include "play/PlayState.h"
#include "play/Step.h"
#include "random/Random.h"

namespace {
std::atomic<int64_t> allocations{0};

void* counted(std::size_t n) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
  throw std::bad_alloc();
}
void* countedAligned(std::size_t n, std::align_val_t a) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  const auto align = static_cast<std::size_t>(a);
  if (void* p = std::aligned_alloc(align, (n + align - 1) / align * align)) return p;
  throw std::bad_alloc();
}
}  // namespace

void* operator new(std::size_t n) { return counted(n); }
void* operator new[](std::size_t n) { return counted(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n == 0 ? 1 : n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  allocations.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n == 0 ? 1 : n);
}
void* operator new(std::size_t n, std::align_val_t a) { return countedAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return countedAligned(n, a); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {

constexpr int32_t Frames = 600;

struct Capacities {
  size_t decorations, snowflakes, gusts, entities, vertices;
  static Capacities of(const World& w, const SpriteQueue& q) {
    return {w.decorations.capacity(), w.snowflakes.capacity(), w.gusts.capacity(), w.entities.capacity(),
            q.vertices.capacity()};
  }
  int64_t grownSince(const Capacities& b) const {
    return (decorations > b.decorations) + (snowflakes > b.snowflakes) + (gusts > b.gusts) +
           (entities > b.entities) + (vertices > b.vertices);
  }
};

std::unique_ptr<SpriteRect[]> spriteTable() {
  auto rects = std::make_unique<SpriteRect[]>(SpriteCount);
  std::copy(spriteRects.begin(), spriteRects.end(), rects.get());
  return rects;
}

// Plays `Frames` frames of `level`, `show` queuing and emptying the queue.
template <typename Show>
void expectSteadyFrames(int32_t level, SpriteQueue& queue, Show show) {
  PlayState play;
  startFreshPlay(play, level);
  int64_t growths = 0;
  for (int32_t frame = 0; frame < Frames; ++frame) {
    const World* before = play.world.get();
    const Capacities capacities = Capacities::of(*play.world, queue);
    const int64_t start = allocations.load();
    stepFrame(play, {});
    drawPlay(play, 0, queue);
    show();
    const int64_t made = allocations.load() - start;
    if (frame == 0 || play.world.get() != before) continue;
    const int64_t grown = Capacities::of(*play.world, queue).grownSince(capacities);
    growths += grown;
    ASSERT_LE(made, grown) << "level " << level << ", frame " << frame << ": " << made << " allocations with "
                           << grown << " lists grown";
  }
  // Doubling keeps growth rare: a handful of times in 600 frames at most.
  EXPECT_LE(growths, 12) << "level " << level;
}

class SteadyFrame : public testing::TestWithParam<int32_t> {};

TEST_P(SteadyFrame, AllocatesNothingButListGrowthWhenQueued) {
  SpriteQueue queue;
  queue.setView(1920, 1080);
  queue.buildSpriteTable(spriteTable(), SpriteCount, AtlasWidth, AtlasHeight);
  queue.reserveLargestFrame();  // as the renderers do
  expectSteadyFrames(GetParam(), queue, [&] { queue.vertices.clear(); });
}

TEST_P(SteadyFrame, AllocatesNothingButListGrowthWhenDrawn) {
  OPEN_GL_OR_SKIP(gl, 1920, 1080);
  SpriteRenderer renderer;
  renderer.queue.setView(1920, 1080);
  renderer.init(spriteTable());
  renderer.flush();  // the first draw may set things up inside the driver
  expectSteadyFrames(GetParam(), renderer.queue, [&] { renderer.flush(); });
}

INSTANTIATE_TEST_SUITE_P(Level, SteadyFrame, testing::Range(0, LevelCount));

}  // namespace
