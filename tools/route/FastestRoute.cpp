#include "FastestRoute.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <type_traits>

#include "SearchRandom.h"
#include "TaskPool.h"
#include "run/Run.h"

namespace {

constexpr size_t TasksPerRound = 8;    // fixed, whatever the number of jobs: the tasks make the result
constexpr size_t StartTasks = 2;       // of them, searching from the start, one each way
constexpr size_t NarrowestBeam = 24;   // the plain search's width, where every round after a gain starts
constexpr int32_t WidestDoubling = 6;  // each round without a gain doubles the width, up to 24 x 64
constexpr size_t GroundedShare = 3;    // a third of a beam is kept first from the lines over ground
constexpr int64_t SmallestTaskBudget = 2000;  // frames; a task with less could not search a level's worth

// What a task hands back: the route it found (if any) and the frames it searched.
struct TaskRoute {
  bool found = false;
  bool exhausted = false;  // it tried every line its choices make
  int64_t frames = 0;
  int64_t searched = 0;
  std::vector<TimedEvent> events;
};

static_assert(std::is_trivially_copyable_v<TimedEvent>, "events cross the task pool as their bytes");

std::string toBytes(const TaskRoute& r) {
  const int64_t head[4] = {r.found ? 1 : 0, r.exhausted ? 1 : 0, r.frames, r.searched};
  std::string bytes(reinterpret_cast<const char*>(head), sizeof head);
  if (!r.events.empty())
    bytes.append(reinterpret_cast<const char*>(r.events.data()), r.events.size() * sizeof(TimedEvent));
  return bytes;
}

TaskRoute fromBytes(const std::string& bytes) {
  int64_t head[4];
  if (bytes.size() < sizeof head || (bytes.size() - sizeof head) % sizeof(TimedEvent) != 0)
    throw std::runtime_error("a search task sent a result of " + std::to_string(bytes.size()) + " bytes");
  std::memcpy(head, bytes.data(), sizeof head);
  TaskRoute r;
  r.found = head[0] != 0;
  r.exhausted = head[1] != 0;
  r.frames = head[2];
  r.searched = head[3];
  r.events.resize((bytes.size() - sizeof head) / sizeof(TimedEvent));
  if (!r.events.empty())
    std::memcpy(r.events.data(), bytes.data() + sizeof head, r.events.size() * sizeof(TimedEvent));
  return r;
}

// One task of a round: where it starts on the best route, and its search.
struct Task {
  int64_t cut = 0;  // frames of the best route played before the search starts
  RouteOptions options;
};

// What the events have left held down.
struct Held {
  bool a = false, d = false, w = false, space = false, left = false, right = false;

  void apply(const InputEvent& e) {
    if (e.action != ActionPress && e.action != ActionRelease) return;
    const bool down = e.action == ActionPress;
    if (e.kind == InputEvent::Kind::Key) {
      if (e.code == KeyA) a = down;
      if (e.code == KeyD) d = down;
      if (e.code == KeyW) w = down;
      if (e.code == KeySpace) space = down;
    } else {
      if (e.code == MouseButtonLeft) left = down;
      if (e.code == MouseButtonRight) right = down;
    }
  }
  bool onlyWalking() const { return !w && !space && !left && !right; }
};

// The moments of the route at which only walk keys are held, before its last frame.
std::vector<int64_t> cleanCuts(const std::vector<TimedEvent>& events, int64_t frames) {
  std::vector<int64_t> cuts;
  Held held;
  size_t e = 0;
  for (int64_t t = 0; t + 1 < frames; ++t) {
    for (; e < events.size() && events[e].frame < t; ++e) held.apply(events[e].event);
    if (held.onlyWalking()) cuts.push_back(t);
  }
  return cuts;
}

std::vector<Task> planRound(uint64_t seed, bool growSnow, int64_t round, int32_t doublings,
                            const std::vector<int64_t>& cuts, int64_t bestFrames, int64_t taskBudget) {
  std::vector<Task> tasks;
  for (size_t i = 0; i < TasksPerRound; ++i) {
    // Every task's seed from the search's seed, the round and the task alone.
    SearchRandom random{
        SplitMix64{seed + 0x9e3779b97f4a7c15ull * (static_cast<uint64_t>(round) * TasksPerRound + i + 1)}};
    Task t;
    t.options.seed = random.next();
    t.options.budget = taskBudget;
    // Half the tasks search the other way, growing snow or not, than the
    // first search did: where one way finds nothing fast, the other may.
    t.options.growSnow = (i % 2 == 0) == growSnow;
    t.options.beamWidth = NarrowestBeam << doublings;
    t.options.groundedLines = t.options.beamWidth / GroundedShare;
    // The first two tasks of each round search from the start, one each
    // way; the others branch off the best route somewhere along it.
    if (i >= StartTasks && !cuts.empty()) t.cut = cuts[random.next() % cuts.size()];
    t.options.longestRoute = bestFrames - 1 - t.cut;
    tasks.push_back(t);
  }
  return tasks;
}

TaskRoute runTask(const RouteStart& start, const std::vector<TimedEvent>& best, const Task& task,
                  const SearchedSoFar& searched) {
  // Playing the route up to the cut counts against the task's budget too.
  if (task.cut >= task.options.budget) return TaskRoute{};
  std::vector<TimedEvent> prefix;
  for (const TimedEvent& e : best) {
    if (e.frame < task.cut) prefix.push_back(e);
  }
  RouteStart from;
  from.heldA = start.heldA;
  from.heldD = start.heldD;
  heldAfter(prefix, from.heldA, from.heldD);
  Replay replay;
  replay.level = start.state.play.levelIndex;
  replay.frames = task.cut;
  replay.events = prefix;
  Run run = runFrom(copySnapshot(start.state), 0, std::move(replay));
  playSource(run);
  from.state = std::move(run.state);

  const int64_t played = task.cut;
  RouteOptions options = task.options;
  options.budget -= played;
  const RouteResult r =
      findRoute(from, options, [&](const RouteStatus& s) { searched(played + s.framesSearched); });
  TaskRoute out;
  out.searched = played + r.status.framesSearched;
  searched(out.searched);
  out.exhausted = !r.found && !r.budgetSpent && !r.linesDropped;
  if (!r.found) return out;
  out.found = true;
  out.frames = task.cut + r.frames;
  out.events = std::move(prefix);
  for (TimedEvent e : r.events) {
    e.frame = static_cast<int32_t>(e.frame + task.cut);
    out.events.push_back(e);
  }
  return out;
}

}  // namespace

bool heldAfter(const std::vector<TimedEvent>& events, bool& heldA, bool& heldD) {
  Held held;
  held.a = heldA;
  held.d = heldD;
  for (const TimedEvent& t : events) held.apply(t.event);
  heldA = held.a;
  heldD = held.d;
  return held.onlyWalking();
}

FastestResult findFastestRoute(const RouteStart& start, const FastestOptions& options,
                               const std::function<void(const FastestStatus&)>& progress) {
  FastestResult result;
  FastestStatus& status = result.status;
  RouteOptions plain;
  plain.seed = options.seed;
  plain.budget = options.budget;
  plain.growSnow = options.growSnow;
  const RouteResult first = findRoute(start, plain, [&](const RouteStatus& s) {
    status.first = s;
    status.framesSearched = s.framesSearched;
    progress(status);
  });
  status.first = first.status;
  status.framesSearched = first.status.framesSearched;
  if (!first.found) {
    result.why = first.why;
    return result;
  }
  result.found = true;
  result.events = first.events;
  result.firstFrames = result.frames = status.firstFrames = status.bestFrames = first.frames;

  int32_t doublings = 0;
  for (int64_t round = 0;; ++round) {
    const int64_t taskBudget = (options.budget - status.framesSearched) / static_cast<int64_t>(TasksPerRound);
    if (taskBudget < SmallestTaskBudget) break;
    const std::vector<int64_t> cuts = cleanCuts(result.events, result.frames);
    const std::vector<Task> tasks =
        planRound(options.seed, options.growSnow, round, doublings, cuts, result.frames, taskBudget);
    const int64_t before = status.framesSearched;
    const std::vector<std::string> bytes = runTasks(
        tasks.size(), options.jobs,
        [&](size_t i, const SearchedSoFar& searched) {
          return toBytes(runTask(start, result.events, tasks[i], searched));
        },
        [&](int64_t frames) {
          status.framesSearched = before + frames;
          progress(status);
        });
    status.framesSearched = before;
    bool gained = false;
    bool exhausted = true;
    for (const std::string& b : bytes) {
      TaskRoute r = fromBytes(b);
      status.framesSearched += r.searched;
      exhausted = exhausted && r.exhausted;
      if (r.found && r.frames < result.frames) {
        result.frames = r.frames;
        result.events = std::move(r.events);
        gained = true;
      }
    }
    status.bestFrames = result.frames;
    status.rounds = round + 1;
    doublings = gained ? 0 : std::min(doublings + 1, WidestDoubling);
    progress(status);
    // Every task tried all its lines: the rest of the budget would find
    // nothing that these choices can make.
    if (exhausted) {
      status.exhausted = true;
      break;
    }
  }
  return result;
}
