#include "PlayScript.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <vector>

#include "entities/Entity.h"
#include "levels/Levels.h"
#include "play/Snapshot.h"
#include "play/Step.h"
#include "random/Random.h"
#include "world/Spells.h"
#include "world/Sprites.h"
#include "world/World.h"

uint8_t SeededBytes::next() {
  if (left == 0) {
    word = words.next();
    left = 8;
  }
  const auto b = static_cast<uint8_t>(word);
  word >>= 8;
  --left;
  return b;
}

namespace {

constexpr float LastColumn = static_cast<float>(WorldWidth - 1);  // a live actor's x is at most this
constexpr float TopRow = static_cast<float>(WorldHeight);         // and its y at most this

uint32_t next16(ByteSource& in) { return static_cast<uint32_t>(in.next()) << 8 | in.next(); }

// One coordinate of a world point: inside the grid, on and around its edges,
// outside it, far outside, or any finite float at all.
float coordinate(ByteSource& in, float extent) {
  static constexpr float edges[] = {0.0f,   0.5f,   1.0f,   -0.01f, -1.0f,   248.5f,   249.0f,   249.99f,
                                    250.0f, 139.0f, 139.5f, 140.0f, 140.01f, 1.0e-30f, -1.0e-40f};
  static constexpr float far[] = {1.0e4f,
                                  -1.0e4f,
                                  1.0e4f + 1.0f,
                                  1.0e5f,
                                  -1.0e5f,
                                  1.0e30f,
                                  -1.0e30f,
                                  std::numeric_limits<float>::max(),
                                  -std::numeric_limits<float>::max()};
  const uint8_t kind = in.next();
  switch (kind % 8) {
    case 0:
    case 1:
    case 2:
      return static_cast<float>(next16(in)) / 65535.0f * extent;
    case 3:
      return edges[in.next() % std::size(edges)];
    case 4:
      return (static_cast<float>(next16(in)) / 65535.0f - 0.5f) * 2000.0f;
    case 5:
      return far[in.next() % std::size(far)];
    case 6: {
      uint32_t bits = next16(in) << 16 | next16(in);
      float v = 0.0f;
      std::memcpy(&v, &bits, sizeof v);
      return std::isfinite(v) ? v : 0.0f;  // the cursor is always somewhere
    }
    default:
      return -static_cast<float>(in.next());
  }
}

Vec2 worldPoint(ByteSource& in, Vec2 last) {
  if (in.next() % 8 == 0) return last;  // released where it was pressed: a click
  const float x = coordinate(in, static_cast<float>(WorldWidth));
  const float y = coordinate(in, static_cast<float>(WorldHeight));
  return Vec2{x, y};
}

int32_t keyCode(ByteSource& in) {
  static constexpr int32_t keys[] = {KeyA,
                                     KeyD,
                                     KeyW,
                                     KeySpace,
                                     KeyA,
                                     KeyD,
                                     KeySpace,
                                     KeyW,
                                     0,
                                     -1,
                                     66,
                                     300,
                                     std::numeric_limits<int32_t>::min(),
                                     std::numeric_limits<int32_t>::max(),
                                     KeyEscape};
  return keys[in.next() % std::size(keys)];
}

int32_t keyAction(ByteSource& in) {
  static constexpr int32_t actions[] = {
      ActionPress, ActionRelease, ActionRepeat, ActionPress, ActionRelease, 3, -1};
  return actions[in.next() % std::size(actions)];
}

int32_t mouseButton(ByteSource& in) {
  static constexpr int32_t buttons[] = {
      MouseButtonLeft, MouseButtonLeft, MouseButtonLeft, MouseButtonRight, MouseButtonRight, 2, 7, -1};
  return buttons[in.next() % std::size(buttons)];
}

// Every float of an entity is finite.
bool finiteEntity(const Entity& e) {
  const float values[] = {e.acceleration.x, e.acceleration.y, e.walkVelocity.x, e.walkVelocity.y,
                          e.velocity.x,     e.velocity.y,     e.position.x,     e.position.y,
                          e.boxOffset.x,    e.boxOffset.y,    e.animPhase,      e.animSpeed,
                          e.health};
  for (float v : values) {
    if (!std::isfinite(v)) return false;
  }
  return true;
}

bool isBodied(const Entity& e) { return e.kind == EntityKind::Snowman || e.kind == EntityKind::BlackMage; }

// The snowflakes a level starts with (built once, beside the game played).
size_t levelSnowfall(int32_t levelIndex) {
  static std::vector<size_t> counts;
  if (counts.empty()) {
    for (int32_t i = 0; i < LevelCount; ++i) counts.push_back(worldAside(i)->snowflakes.size());
  }
  return counts[static_cast<size_t>(((levelIndex % LevelCount) + LevelCount) % LevelCount)];
}

struct GridPass {
  uint32_t bad = 0;       // not 0 when a cell value is out of range or snow or ground lacks its decoration
  uint32_t occupied = 0;  // how many cells are Occupied
};

// One pass over the grid without a branch per cell. The soak makes it after
// every frame; under the sanitizers, checking each of its reads was four
// fifths of the soak's time, so this loop alone reads unchecked (its indices
// run over the grid's fixed size and nothing else) and is vectorised (its
// file is optimised there as in the normal build). The game's code, which
// the soak is there to check, stays checked.
__attribute__((no_sanitize("address", "undefined"))) GridPass passOverGrid(const CellType* cells,
                                                                           const uint8_t* decorated) {
  constexpr auto Snow = static_cast<uint32_t>(CellType::Snow);
  constexpr auto Occupied = static_cast<uint32_t>(CellType::Occupied);  // the largest cell value
  GridPass pass;
  for (size_t i = 0; i < static_cast<size_t>(WorldWidth * WorldHeight); ++i) {
    const auto v = static_cast<uint32_t>(cells[i]);
    // Snow and Ground are the two values from Snow on.
    pass.bad |=
        static_cast<uint32_t>(v > Occupied) | (static_cast<uint32_t>(v - Snow < 2) & (decorated[i] ^ 1u));
    pass.occupied += static_cast<uint32_t>(v == Occupied);
  }
  return pass;
}

// What is wrong with the play state, or an empty string when nothing is.
// `snowfallCap` is the most snowflakes the level may hold. The checks of the
// whole grid (cell values, snow and ground decorated, Occupied cells under a
// body) cost most and are made only `withGrid`.
std::string brokenInvariant(const PlayState& play, size_t snowfallCap, bool withGrid) {
  const World& w = *play.world;
  if (play.levelIndex < 0 || play.levelIndex >= LevelCount)
    return "level index " + std::to_string(play.levelIndex) + " outside 0..10";
  if (randomState == 0) return "the random state is 0, from which xorshift never leaves";
  if (!finiteEntity(play.player)) return "a player value is not finite";
  for (size_t i = 0; i < w.entities.size(); ++i) {
    const Entity& e = *w.entities[i];
    if (!finiteEntity(e)) return "a value of entity " + std::to_string(i) + " is not finite";
    if (!e.dead && (e.position.x < 0.0f || e.position.x > LastColumn || e.position.y > TopRow))
      return "live entity " + std::to_string(i) + " is outside x 0..249, y up to 140";
  }
  for (size_t i = 0; i < w.snowflakes.size(); ++i) {
    const Snowflake& f = w.snowflakes[i];
    if (!std::isfinite(f.position.x) || !std::isfinite(f.position.y) || !std::isfinite(f.velocity.x) ||
        !std::isfinite(f.velocity.y))
      return "snowflake " + std::to_string(i) + " is not finite";
  }
  for (size_t i = 0; i < w.gusts.size(); ++i) {
    const Gust& g = w.gusts[i];
    if (!std::isfinite(g.position.x) || !std::isfinite(g.position.y) || !std::isfinite(g.velocity.x) ||
        !std::isfinite(g.velocity.y))
      return "gust " + std::to_string(i) + " is not finite";
  }
  if (w.decorations.size() > 100000) return "more than 100000 decorations";
  if (w.snowflakes.size() > std::max(snowfallCap, static_cast<size_t>(SnowflakeCap)))
    return std::to_string(w.snowflakes.size()) + " snowflakes, more than the level's snowfall and the cap";

  if (!withGrid) return "";

  // Which cells a terrain decoration (snow or ground) covers, a byte a cell.
  static std::vector<uint8_t> decorated;
  decorated.assign(static_cast<size_t>(WorldWidth * WorldHeight), 0);
  for (const Decoration& d : w.decorations) {
    if ((d.sprite == SnowSprite || d.sprite == GroundSprite) && insideGrid(d.x, d.y))
      decorated[static_cast<size_t>(d.x * WorldHeight + d.y)] = 1;
  }
  const auto [bad, occupied] = passOverGrid(w.cells, decorated.data());
  // The Occupied cells under the live snowmen and black mages: lo =
  // trunc(position + box offset), hi = trunc(position + box offset + box
  // size), both included. Cells are counted once however many bodies cover them.
  uint32_t covered = 0;
  for (const auto& e : w.entities) {
    if (e->dead || !isBodied(*e)) continue;
    const float cx = e->position.x + e->boxOffset.x;
    const float cy = e->position.y + e->boxOffset.y;
    const float x0 = std::max(std::trunc(cx), 0.0f);
    const float y0 = std::max(std::trunc(cy), 0.0f);
    const float x1 = std::min(std::trunc(cx + static_cast<float>(e->boxSize.x)), LastColumn);
    const float y1 = std::min(std::trunc(cy + static_cast<float>(e->boxSize.y)), TopRow - 1.0f);
    for (auto x = static_cast<int32_t>(x0); static_cast<float>(x) <= x1; ++x) {
      for (auto y = static_cast<int32_t>(y0); static_cast<float>(y) <= y1; ++y) {
        const auto i = static_cast<size_t>(x * WorldHeight + y);
        if (w.cells[i] == CellType::Occupied && (decorated[i] & 2u) == 0) {
          decorated[i] |= 2u;
          ++covered;
        }
      }
    }
  }
  if (bad == 0 && covered == occupied) return "";
  // Something is wrong: find the first cell that shows it.
  const auto at = [](size_t i) {
    return " at (" + std::to_string(i / WorldHeight) + ", " + std::to_string(i % WorldHeight) + ")";
  };
  for (size_t i = 0; i < decorated.size(); ++i) {
    const auto v = static_cast<uint32_t>(w.cells[i]);
    if (v > 4) return "cell value " + std::to_string(v) + at(i);
    if ((v == 1 || v == 2) && (decorated[i] & 1u) == 0)
      return "a snow or ground cell without its decoration" + at(i);
    if (v == 4 && (decorated[i] & 2u) == 0) return "an occupied cell under no live body" + at(i);
  }
  return "";
}

}  // namespace

ScriptResult runScript(PlayState& play, int32_t level, ByteSource& bytes, int64_t maxFrames,
                       int64_t gridEvery) {
  ScriptResult result;
  startFreshPlay(play, level);
  const World* built = play.world.get();
  size_t cap = levelSnowfall(level);
  Vec2 last{0.0f, 0.0f};
  const auto check = [&](const char* after) {
    if (play.world.get() != built) {  // a new level (or the same one again)
      built = play.world.get();
      cap = levelSnowfall(play.levelIndex);
    }
    const bool grid = result.frames % gridEvery == 0 || result.frames == maxFrames || bytes.exhausted();
    const std::string problem = brokenInvariant(play, cap, grid);
    if (!problem.empty()) {
      result.failure = "level " + std::to_string(level) + ", frame " + std::to_string(result.frames) + " (" +
                       after + "): " + problem;
    }
    return problem.empty();
  };
  if (!check("start")) return result;
  // Events wait for the next frame and go into its step, as the window's
  // callbacks' do; Escape is applied like any key and the run goes on.
  std::vector<InputEvent> pending;
  while (result.frames < maxFrames && !bytes.exhausted()) {
    const uint8_t op = bytes.next();
    ++result.events;
    if (op < 96) {
      // A run of frames.
      const int64_t n = 1 + op % 48;
      for (int64_t i = 0; i < n && result.frames < maxFrames; ++i) {
        const bool escaped = std::any_of(pending.begin(), pending.end(), [](const InputEvent& e) {
          return e.kind == InputEvent::Kind::Key && e.code == KeyEscape;
        });
        if (stepFrame(play, pending) == escaped) {
          result.failure = "the frame step answered wrongly on whether the game goes on";
          return result;
        }
        pending.clear();
        ++result.frames;
        if (!check("update")) return result;
      }
    } else if (op < 160) {
      const int32_t key = keyCode(bytes);
      pending.push_back(keyEvent(key, keyAction(bytes)));
    } else {
      const int32_t button = mouseButton(bytes);
      const uint8_t a = bytes.next();
      const int32_t action = a % 7 == 6 ? ActionRepeat : (a % 2 == 0 ? ActionPress : ActionRelease);
      const Vec2 p = worldPoint(bytes, last);
      last = p;
      pending.push_back(mouseEvent(button, action, p));
    }
  }
  return result;
}
