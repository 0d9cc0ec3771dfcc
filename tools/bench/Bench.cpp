// snowcaster-bench: what building a level and one frame cost on this machine.
//
//   BuildLevel/N  building level N's world (and freeing it again)
//   IdleFrame/N   one frame step on level N, nobody at the keys
//   QueueFrame/N  queuing one frame of level N (drawPlay) for a 1920 x 1080
//                 window, then emptying the queue as a flush does
//   WorstCase     level 3 with a full snowfall (800 flakes) and 30 live
//                 gusts: the frame step and queuing together (and each alone)
//
// Every frame benchmark starts from a fixed state: the random source as at
// process start, the level built and 600 idle frames played (for WorstCase
// then the flakes and gusts added). It measures the 60 frames that follow and
// then puts that state back with the timer stopped, so a run measures the
// same frames over and over and the figures do not drift with run length.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "atlas/Atlas.h"
#include "draw/DrawPlay.h"
#include "levels/LevelPrimitives.h"
#include "levels/Levels.h"
#include "play/PlayState.h"
#include "play/Snapshot.h"
#include "play/Step.h"
#include "queue/SpriteQueue.h"
#include "random/Random.h"
#include "world/Spells.h"
#include "world/World.h"

namespace {

constexpr int32_t WarmupFrames = 600;
constexpr int64_t FramesPerRestore = 60;

// Level `level` from the state at process start, after the warm-up frames.
void warmPlay(PlayState& play, int32_t level) {
  startFreshPlay(play, level);
  for (int32_t f = 0; f < WarmupFrames; ++f) stepFrame(play, {});
}

// Level 3 at its busiest. Its sky (columns 5..85, rows 100..135) is empty:
// discs of snow are laid there cell by cell, each with its decoration as the
// level builder makes them, and the snow spell turns them back into flakes
// until the snowfall is at its cap. Then 30 gusts are cast across the world
// with fixed drags strong enough to outlive the 60 measured frames
// (50 * 3 cells/s decays below the end speed only after about 95 frames).
void busiestPlay(PlayState& play) {
  warmPlay(play, 3);
  World& world = *play.world;
  for (int32_t n = 0; world.snowflakes.size() < static_cast<size_t>(SnowflakeCap); ++n) {
    const Vec2 centre{static_cast<float>(10 + (n % 8) * 10), static_cast<float>(105 + (n / 8 % 3) * 12)};
    for (int32_t x = static_cast<int32_t>(centre.x) - 5; x <= static_cast<int32_t>(centre.x) + 5; ++x) {
      for (int32_t y = static_cast<int32_t>(centre.y) - 5; y <= static_cast<int32_t>(centre.y) + 5; ++y) {
        if (world.cell(x, y) == CellType::Empty) placeSnow(world, x, y);
      }
    }
    castSnow(world, centre);
  }
  for (int32_t g = 0; g < 30; ++g) {
    const Vec2 at{static_cast<float>(8 + (g % 10) * 24), static_cast<float>(15 + (g / 10) * 45)};
    const Vec2 drag{(g % 3) == 0 ? 3.0f : -2.0f, (g % 2) == 0 ? 2.0f : -2.5f};
    castWind(world, at, drag);
  }
}

// A queue for a 1920 x 1080 window with the game's sprite table, holding as
// much as the renderer reserves.
SpriteQueue fullHdQueue() {
  SpriteQueue queue;
  queue.setView(1920, 1080);
  queue.buildSpriteTable(copySpriteRects(), SpriteCount, AtlasWidth, AtlasHeight);
  queue.reserveLargestFrame();
  return queue;
}

// Runs `frame` once per iteration, restoring the start state every
// FramesPerRestore frames with the timer stopped.
template <typename Frame>
void measureFrames(benchmark::State& state, PlayState& play, Frame frame) {
  const Snapshot start = takeSnapshot(play);
  int64_t sinceRestore = 0;
  for (auto _ : state) {
    if (sinceRestore == FramesPerRestore) {
      state.PauseTiming();
      restoreSnapshot(start, play);
      sinceRestore = 0;
      state.ResumeTiming();
    }
    frame();
    ++sinceRestore;
  }
}

void BuildLevel(benchmark::State& state) {
  const auto level = static_cast<int32_t>(state.range(0));
  for (auto _ : state) {
    randomState = InitialRandomSeed;
    auto world = buildWorld(level);
    benchmark::DoNotOptimize(world.get());
  }
}

void IdleFrame(benchmark::State& state) {
  PlayState play;
  warmPlay(play, static_cast<int32_t>(state.range(0)));
  measureFrames(state, play, [&] { stepFrame(play, {}); });
}

void QueueFrame(benchmark::State& state) {
  PlayState play;
  warmPlay(play, static_cast<int32_t>(state.range(0)));
  SpriteQueue queue = fullHdQueue();
  for (auto _ : state) {
    drawPlay(play, 0, queue);
    benchmark::DoNotOptimize(queue.vertices.data());
    queue.vertices.clear();
  }
  state.counters["sprites"] =
      static_cast<double>(play.world->decorations.size() + play.world->snowflakes.size());
}

void WorstCase(benchmark::State& state) {
  PlayState play;
  busiestPlay(play);
  SpriteQueue queue = fullHdQueue();
  state.counters["flakes"] = static_cast<double>(play.world->snowflakes.size());
  state.counters["gusts"] = static_cast<double>(play.world->gusts.size());
  measureFrames(state, play, [&] {
    stepFrame(play, {});
    drawPlay(play, 0, queue);
    benchmark::DoNotOptimize(queue.vertices.data());
    queue.vertices.clear();
  });
}

// The two halves of WorstCase on their own.
void WorstCaseUpdate(benchmark::State& state) {
  PlayState play;
  busiestPlay(play);
  measureFrames(state, play, [&] { stepFrame(play, {}); });
}

void WorstCaseQueue(benchmark::State& state) {
  PlayState play;
  busiestPlay(play);
  SpriteQueue queue = fullHdQueue();
  for (auto _ : state) {
    drawPlay(play, 0, queue);
    benchmark::DoNotOptimize(queue.vertices.data());
    queue.vertices.clear();
  }
}

}  // namespace

BENCHMARK(BuildLevel)->DenseRange(0, LevelCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(IdleFrame)->DenseRange(0, LevelCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(QueueFrame)->DenseRange(0, LevelCount - 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorstCase)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorstCaseUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(WorstCaseQueue)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
