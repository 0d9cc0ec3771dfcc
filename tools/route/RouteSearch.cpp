#include "RouteSearch.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_map>

#include "GoalDistance.h"
#include "GoalField.h"
#include "LineScore.h"
#include "SearchRandom.h"
#include "SnowTrap.h"
#include "entities/Entity.h"
#include "entities/Physics.h"
#include "entities/Player.h"
#include "math/Trigonometry.h"
#include "play/Input.h"
#include "run/Run.h"

namespace {

constexpr int32_t SegmentFrames = 6;   // a choice every tenth of a second
constexpr int32_t WindSamples = 1;     // drags tried per line and segment
constexpr int32_t SnowSamples = 2;     // snow casts tried per line and segment, where allowed
constexpr float WindReach = 30.0f;     // cells from the player's middle a gust may be centred
constexpr float LongestDrag = 10.0f;   // cells; a gust blows at 50 cells/s per cell of drag
constexpr float SnowReach = 16.0f;     // cells from the player's middle a snow cast may aim
constexpr int32_t VisitArea = 3;       // cells on a side of the areas counted for visits
constexpr int32_t SpreadArea = 8;      // cells on a side of the areas the beam is spread over
constexpr int32_t LinesPerArea = 2;    // kept first from each such area, nearest the goal first
constexpr float PlayerMiddleX = 6.5f;  // cells right of the position: the middle of the figure
constexpr float PlayerMiddleY = 5.5f;  // cells above it
constexpr int32_t ReleaseDelay = 1;    // frames a jump key or a snow button stays down
constexpr int32_t DragFrames = 2;      // frames a wind drag takes
static_assert(DragFrames < SegmentFrames && ReleaseDelay < SegmentFrames);

// Growing snow (SnowTrap.h): a trap tried by each line every segment, aimed
// a sampled way beyond the snow nearest the goal, its gusts cast a sampled
// way from the target.
constexpr int32_t TrapSamples = 1;         // traps tried per line and segment
constexpr float NearestTrapLead = 1.0f;    // cells beyond the snow the target lies, at least
constexpr float FarthestTrapLead = 4.0f;   // and at most
constexpr float NearestTrapGust = 8.0f;    // cells from the target a gust is cast, at least
constexpr float FarthestTrapGust = 16.0f;  // and at most
static_assert(TrapDrags + 1 <= SegmentFrames);
constexpr float SnowWeight = 1.0f;  // cells of score per cell the nearest snow lies from the goal

// The events of one segment, and the trail of segments that led to it.
struct Trail {
  std::shared_ptr<const Trail> parent;
  std::vector<TimedEvent> events;
};

struct Line {
  Snapshot state;
  bool heldA = false;
  bool heldD = false;
  std::shared_ptr<const Trail> trail;
  float distance = 0;
  float score = 0;
  uint64_t tieBreak = 0;
};

// One branch: where to walk, whether to jump, and which spell to cast.
struct Choice {
  int32_t walk = 0;  // -1 left, 0 stand, +1 right
  bool jump = false;
  bool wind = false;
  Vec2 windFrom{}, windTo{};
  bool snow = false;
  Vec2 snowAt{};
  bool trap = false;
  SnowTrap snowTrap{};
};

// What the lines of a search that grows snow are steered by.
struct Steering {
  bool growSnow = false;
  GoalField field;
};

TimedEvent at(int32_t frame, InputEvent e) { return TimedEvent{frame, e}; }

// The events of a choice in the segment starting at `first`, and the keys
// held after it.
std::vector<TimedEvent> eventsOf(const Choice& c, int32_t first, bool& heldA, bool& heldD) {
  std::vector<TimedEvent> events;
  const bool wantA = c.walk < 0;
  const bool wantD = c.walk > 0;
  if (heldA && !wantA) events.push_back(at(first, keyEvent(KeyA, ActionRelease)));
  if (heldD && !wantD) events.push_back(at(first, keyEvent(KeyD, ActionRelease)));
  if (!heldA && wantA) events.push_back(at(first, keyEvent(KeyA, ActionPress)));
  if (!heldD && wantD) events.push_back(at(first, keyEvent(KeyD, ActionPress)));
  heldA = wantA;
  heldD = wantD;
  if (c.jump) events.push_back(at(first, keyEvent(KeyW, ActionPress)));
  if (c.wind) events.push_back(at(first, mouseEvent(MouseButtonLeft, ActionPress, c.windFrom)));
  if (c.snow) events.push_back(at(first, mouseEvent(MouseButtonRight, ActionPress, c.snowAt)));
  if (c.jump) events.push_back(at(first + ReleaseDelay, keyEvent(KeyW, ActionRelease)));
  if (c.snow)
    events.push_back(at(first + ReleaseDelay, mouseEvent(MouseButtonRight, ActionRelease, c.snowAt)));
  if (c.wind) events.push_back(at(first + DragFrames, mouseEvent(MouseButtonLeft, ActionRelease, c.windTo)));
  // Drag k is pressed in frame first + k, just after drag k - 1 is let go.
  for (int32_t k = 0; c.trap && k < TrapDrags; ++k) {
    events.push_back(at(first + k, mouseEvent(MouseButtonLeft, ActionPress, c.snowTrap.from[k])));
    events.push_back(at(first + k + 1, mouseEvent(MouseButtonLeft, ActionRelease, c.snowTrap.to[k])));
  }
  std::stable_sort(events.begin(), events.end(),
                   [](const TimedEvent& a, const TimedEvent& b) { return a.frame < b.frame; });
  return events;
}

// The branches of a line: the plain moves, then sampled spells.
std::vector<Choice> choicesFor(const PlayState& play, SearchRandom& random, const Steering& steering) {
  std::vector<Choice> choices;
  for (int32_t walk = -1; walk <= 1; ++walk) {
    choices.push_back(Choice{walk, false});
    if (play.player.onGround) choices.push_back(Choice{walk, true});
  }
  const Vec2 middle{play.player.position.x + PlayerMiddleX, play.player.position.y + PlayerMiddleY};
  for (int32_t i = 0; i < WindSamples; ++i) {
    Choice c;
    c.walk = static_cast<int32_t>(random.next() % 3) - 1;
    const Vec2 centre{middle.x + random.between(-WindReach, WindReach),
                      middle.y + random.between(-WindReach, WindReach)};
    const float angle = random.between(0.0f, 6.2831853f);
    const float half = random.between(0.5f, LongestDrag) * 0.5f;
    c.wind = true;
    // The rules' own sine and cosine, so that a search gives the same file on
    // every platform, as a replay does.
    c.windFrom = Vec2{centre.x - cosine(angle) * half, centre.y - sine(angle) * half};
    c.windTo = Vec2{centre.x + cosine(angle) * half, centre.y + sine(angle) * half};
    choices.push_back(c);
  }
  if (play.levelIndex >= SnowSpellLevel) {
    for (int32_t i = 0; i < SnowSamples; ++i) {
      Choice c;
      c.walk = static_cast<int32_t>(random.next() % 3) - 1;
      c.snow = true;
      c.snowAt = Vec2{middle.x + random.between(-SnowReach, SnowReach),
                      middle.y + random.between(-SnowReach, SnowReach)};
      choices.push_back(c);
    }
  }
  IVec2 snow{};
  float snowDistance = 0.0f;
  if (steering.growSnow && nearestSnow(steering.field, *play.world, snow, snowDistance)) {
    const Vec2 way = downhill(steering.field, snow);
    for (int32_t i = 0; i < TrapSamples; ++i) {
      Choice c;
      c.walk = static_cast<int32_t>(random.next() % 3) - 1;
      c.trap = true;
      const float lead = random.between(NearestTrapLead, FarthestTrapLead);
      const float gust = random.between(NearestTrapGust, FarthestTrapGust);
      c.snowTrap = trapAround(
          Vec2{static_cast<float>(snow.x) + way.x * lead, static_cast<float>(snow.y) + way.y * lead}, gust);
      choices.push_back(c);
    }
  }
  return choices;
}

// How far the player is from the goal along the field: the nearest of the
// cells down the middle of its box (one of them may be in snow or ground).
float playerField(const GoalField& field, const Entity& p) {
  // Clamped just outside the grid, where the field has no way, so that any float converts.
  const auto x = static_cast<int32_t>(std::clamp(std::floor(p.position.x + PlayerMiddleX), -1.0f, 1000.0f));
  const auto y = static_cast<int32_t>(std::clamp(std::floor(p.position.y), -1.0f, 1000.0f));
  float best = Unreachable;
  for (int32_t row = 0; row < PlayerBoxSize.y; row += PlayerBoxSize.y / 2)
    best = std::min(best, fieldAt(field, x, y + row));
  return best;
}

// Lines whose player is in the same cell, equally on the ground and moving
// the same way up or down, go on as one.
uint64_t mergeKey(const Line& line) {
  const Entity& p = line.state.play.player;
  const auto x = static_cast<uint64_t>(std::clamp(std::floor(p.position.x), -64.0f, 1000.0f) + 64.0f);
  const auto y = static_cast<uint64_t>(std::clamp(std::floor(p.position.y), -64.0f, 1000.0f) + 64.0f);
  const uint64_t rising = p.velocity.y > 1.0f ? 2 : p.velocity.y < -1.0f ? 0 : 1;
  const uint64_t walk = line.heldA ? 0 : line.heldD ? 2 : 1;
  return (((x * 2048 + y) * 2 + (p.onGround ? 1 : 0)) * 3 + rising) * 3 + walk;
}

// The square of `side` cells holding a point.
uint64_t areaKey(const Vec2& p, int32_t side) {
  const float s = static_cast<float>(side);
  const auto x = static_cast<int64_t>(std::floor(std::clamp(p.x, -1000.0f, 1000.0f) / s));
  const auto y = static_cast<int64_t>(std::floor(std::clamp(p.y, -1000.0f, 1000.0f) / s));
  return static_cast<uint64_t>((x + 1000) * 4096 + (y + 1000));
}

// Whether the player stands or hangs over something it could land on: Snow
// or Ground below some column of its body. A line without it is most often
// falling out of the world.
bool overGround(const PlayState& play) {
  const Entity& p = play.player;
  if (p.onGround) return true;
  const float left = std::clamp(std::floor(p.position.x + p.boxOffset.x), -1.0f, 1000.0f);
  const auto first = static_cast<int32_t>(left);
  return hasSupportIn(*play.world, first, first + p.boxSize.x - 1, p.footRow());
}

// The lines that go on, in three passes over them sorted by score: the best
// lines over ground, then the best of every area, then the best of the
// rest, up to the beam's width. The first two keep lines that hang back
// (standing on a ledge while the snow grows, say) from being pushed out by
// lines that rush on towards a fall. Those it keeps are moved out of
// `lines`; the others stay there, sorted.
std::vector<Line> keepBest(std::vector<Line>& lines, size_t width, size_t grounded) {
  std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
    return a.score != b.score ? a.score < b.score : a.tieBreak < b.tieBreak;
  });
  std::vector<Line> kept;
  std::vector<bool> taken(lines.size(), false);
  std::unordered_map<uint64_t, int32_t> perArea;
  const auto take = [&](size_t i) {
    taken[i] = true;
    kept.push_back(std::move(lines[i]));
  };
  const auto spread = [&](size_t i) {
    int32_t& n = perArea[areaKey(lines[i].state.play.player.position, SpreadArea)];
    if (n >= LinesPerArea) return false;
    ++n;
    return true;
  };
  for (size_t i = 0; i < lines.size() && kept.size() < grounded; ++i) {
    if (overGround(lines[i].state.play) && spread(i)) take(i);
  }
  for (size_t i = 0; i < lines.size() && kept.size() < width; ++i) {
    if (!taken[i] && spread(i)) take(i);
  }
  for (size_t i = 0; i < lines.size() && kept.size() < width; ++i) {
    if (!taken[i]) take(i);
  }
  return kept;
}

// The games of lines that ended, kept for their worlds: a world is some
// 140 KB, and the search copies one for every line it tries, which into a
// kept world allocates none (under the sanitizers each new one was mapped
// afresh, a fifth of the search's time).
using SpareGames = std::vector<Snapshot>;

Snapshot copyOf(const Snapshot& game, SpareGames& spare) {
  if (spare.empty()) return copySnapshot(game);
  Snapshot copy = std::move(spare.back());
  spare.pop_back();
  copySnapshotInto(game, copy);
  return copy;
}

void keepSpare(Snapshot& game, SpareGames& spare) {
  if (game.play.world) spare.push_back(std::move(game));
}

std::vector<TimedEvent> eventsOfTrail(const Trail* trail, int64_t frames) {
  std::vector<const Trail*> chain;
  for (; trail != nullptr; trail = trail->parent.get()) chain.push_back(trail);
  std::vector<TimedEvent> events;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    for (const TimedEvent& e : (*it)->events) {
      if (e.frame < frames) events.push_back(e);
    }
  }
  return events;
}

}  // namespace

RouteResult findRoute(const RouteStart& start, const RouteOptions& options,
                      const std::function<void(const RouteStatus&)>& progress) {
  RouteResult result;
  RouteStatus& status = result.status;
  SearchRandom random{SplitMix64{options.seed}};

  const std::vector<IVec2> goals = goalCells(*start.state.play.world);
  if (goals.empty()) {
    result.why = "the level has no goal to reach";
    return result;
  }
  const int32_t startLevel = start.state.play.levelIndex;
  Steering steering;
  steering.growSnow = options.growSnow;
  if (steering.growSnow) steering.field = goalField(*start.state.play.world);

  std::vector<Line> beam;
  {
    Line first;
    first.state = copySnapshot(start.state);
    first.heldA = start.heldA;
    first.heldD = start.heldD;
    first.distance = goalDistance(goals, first.state.play.player.position);
    beam.push_back(std::move(first));
  }
  status.bestDistance = beam.front().distance;
  std::unordered_map<uint64_t, int32_t> visits;
  SpareGames spare;

  bool budgetLeft = true;
  for (int64_t segment = 0; !beam.empty() && budgetLeft; ++segment) {
    const int64_t firstFrame64 = segment * SegmentFrames;
    if (firstFrame64 + SegmentFrames > std::numeric_limits<int32_t>::max()) break;
    // A goal reached in this segment would take at least firstFrame + 1 frames.
    if (firstFrame64 >= options.longestRoute) break;
    const auto firstFrame = static_cast<int32_t>(firstFrame64);

    std::unordered_map<uint64_t, size_t> merged;
    std::vector<Line> next;
    bool won = false;
    int64_t bestWin = std::numeric_limits<int64_t>::max();
    std::shared_ptr<const Trail> winTrail;

    for (const Line& line : beam) {
      for (const Choice& choice : choicesFor(line.state.play, random, steering)) {
        if (status.framesSearched + SegmentFrames > options.budget) {
          budgetLeft = false;
          break;
        }
        Line child;
        child.heldA = line.heldA;
        child.heldD = line.heldD;
        auto trail = std::make_shared<Trail>();
        trail->parent = line.trail;
        trail->events = eventsOf(choice, firstFrame, child.heldA, child.heldD);

        Replay segment;
        segment.level = startLevel;
        segment.frames = firstFrame + SegmentFrames;
        segment.events = trail->events;
        Run run = runFrom(copyOf(line.state, spare), firstFrame, std::move(segment));
        bool alive = true;
        while (!sourcePlayed(run)) {
          const World* before = run.state.play.world.get();
          const int64_t f = run.frame;
          stepRun(run);
          ++status.framesSearched;
          if (run.state.play.world.get() == before) continue;
          // A new world: the goal was reached, or the player died and the
          // level starts again, which ends this line.
          if (run.state.play.levelIndex > startLevel && f + 1 < bestWin && f + 1 <= options.longestRoute) {
            won = true;
            bestWin = f + 1;
            winTrail = trail;
          }
          alive = false;
          break;
        }
        if (!alive) {
          keepSpare(run.state, spare);
          continue;
        }

        child.state = std::move(run.state);
        child.trail = std::move(trail);
        const Entity& p = child.state.play.player;
        child.distance = goalDistance(goals, p.position);
        status.bestDistance = std::min(status.bestDistance, child.distance);
        const auto seen = visits.find(areaKey(p.position, VisitArea));
        const float crowd = seen == visits.end() ? 0.0f : static_cast<float>(seen->second);
        uint64_t key = mergeKey(child);
        if (steering.growSnow) {
          // The way around what is in between, for the player and for its
          // snow: lines that grew their snow further along it do better,
          // and are not merged with those that did not. Visits do not count:
          // a line that waits for its snow to grow stays where it is.
          IVec2 snow{};
          float snowDistance = 0.0f;
          if (!nearestSnow(steering.field, *child.state.play.world, snow, snowDistance)) snow = IVec2{-1, -1};
          child.score = lineScore(playerField(steering.field, p), 0.0f, p.health) + SnowWeight * snowDistance;
          key = key * 1000003u + static_cast<uint64_t>((snow.x + 1) * (WorldHeight + 1) + snow.y + 1);
        } else {
          child.score = lineScore(child.distance, crowd, p.health);
        }
        child.tieBreak = random.next();

        const auto [slot, fresh] = merged.try_emplace(key, next.size());
        if (fresh) {
          next.push_back(std::move(child));
        } else if (child.score < next[slot->second].score) {
          keepSpare(next[slot->second].state, spare);
          next[slot->second] = std::move(child);
        } else {
          keepSpare(child.state, spare);
        }
      }
      if (!budgetLeft) break;
    }

    status.depthFrames = firstFrame64 + SegmentFrames;
    if (won) {
      result.found = true;
      result.frames = bestWin;
      result.events = eventsOfTrail(winTrail.get(), bestWin);
      status.bestDistance = 0;
      break;
    }
    if (next.size() > options.beamWidth) result.linesDropped = true;
    for (Line& line : beam) keepSpare(line.state, spare);
    beam = keepBest(next, options.beamWidth, options.groundedLines);
    for (Line& line : next) keepSpare(line.state, spare);
    for (const Line& line : beam) ++visits[areaKey(line.state.play.player.position, VisitArea)];
    progress(status);
  }

  result.budgetSpent = !budgetLeft;
  if (!result.found) {
    if (beam.empty())
      result.why = "every line of play ended in a death";
    else if (budgetLeft && options.longestRoute < std::numeric_limits<int64_t>::max())
      result.why = "no route of at most " + std::to_string(options.longestRoute) + " frames";
    else if (budgetLeft)
      result.why = "the lines of play reached the last frame an events file can number";
    else
      result.why = "the budget of " + std::to_string(options.budget) + " frames is spent";
  }
  return result;
}
