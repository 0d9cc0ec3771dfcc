// snowcaster-route: searches for input that beats a level with the game's
// own rules, and writes it as an events file that snowcaster-sim replays.
#include <charconv>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "RouteSearch.h"
#include "common/Arguments.h"
#include "common/Progress.h"
#include "common/RunFile.h"
#include "common/ToolMain.h"
#include "play/Input.h"
#include "play/Snapshot.h"
#include "run/Run.h"
#include "run/RunCheck.h"

namespace {

const char* const Tool = "snowcaster-route";
const char* const Usage =
    "usage: snowcaster-route --level N [--from PREFIX] [--seed S] [--budget FRAMES] [--out FILE]\n"
    "\n"
    "Searches for input that beats level N with the game's rules and writes it as\n"
    "an events file (with its level and end records, and a last line\n"
    "'# check H rules V' of where it ends) that snowcaster-sim replays.\n"
    "\n"
    "  --level N        the level index to beat\n"
    "  --from PREFIX    start from the state at the end of this events file (its\n"
    "                   level and end records say where it starts and how long it\n"
    "                   runs) instead of the level's fresh start; the output is\n"
    "                   the prefix followed by the route\n"
    "  --seed S         seeds the search's own choices (default 1)\n"
    "  --budget FRAMES  frames to simulate at most, all branches together\n"
    "                   (default 3000000)\n"
    "  --out FILE       where to write the events (default: standard output)\n"
    "  --help           this text\n"
    "\n"
    "Exit codes: 0 a route was found, 1 the search gave up, 2 a usage or file error.\n";

// Which walk keys the events leave held down.
void heldKeys(const std::vector<TimedEvent>& events, bool& heldA, bool& heldD) {
  for (const TimedEvent& t : events) {
    if (t.event.kind != InputEvent::Kind::Key) continue;
    if (t.event.action != ActionPress && t.event.action != ActionRelease) continue;
    const bool down = t.event.action == ActionPress;
    if (t.event.code == KeyA) heldA = down;
    if (t.event.code == KeyD) heldD = down;
  }
}

std::string statusLine(int64_t level, const RouteStatus& s, double seconds) {
  char line[200];
  const double rate = seconds > 0 ? static_cast<double>(s.framesSearched) / seconds : 0.0;
  std::snprintf(line, sizeof line,
                "snowcaster-route: level %" PRId64 ": best distance %.1f cells, play reached frame %" PRId64
                ", %" PRId64 " frames searched, %.0f frames/s",
                level, static_cast<double>(s.bestDistance), s.depthFrames, s.framesSearched, rate);
  return line;
}

int runRoute(int argc, char** argv) {
  uint64_t level = 0;
  bool levelGiven = false;
  std::string fromPath;
  std::string outPath;
  RouteOptions options;
  uint64_t budget = static_cast<uint64_t>(options.budget);
  // The level index must be able to grow for the goal to count.
  const std::optional<int> stop = readArguments(
      argc, argv, Tool, Usage,
      {numberOption<uint64_t>("--level", 0, std::numeric_limits<int32_t>::max() - 1, level, &levelGiven),
       numberOption<uint64_t>("--seed", 0, std::numeric_limits<uint64_t>::max(), options.seed),
       numberOption<uint64_t>("--budget", 1, std::numeric_limits<int64_t>::max(), budget),
       textOption("--from", fromPath), textOption("--out", outPath)});
  if (stop) return *stop;
  options.budget = static_cast<int64_t>(budget);
  if (!levelGiven) return usageError(Tool, Usage, "--level is required");

  // The start: the level as the runner starts it, or the end of the prefix.
  EventsFile prefix;
  prefix.level = static_cast<int32_t>(level);
  RouteStart start;
  if (!fromPath.empty()) {
    std::string error;
    if (!readEventsFile(fromPath, prefix, error)) {
      std::cerr << error << "\n";
      return 2;
    }
    if (!prefix.hasEnd) {
      std::cerr << fromPath << ": the prefix has no end record, so where it ends is unknown\n";
      return 2;
    }
    if (prefix.end > std::numeric_limits<int32_t>::max() / 2) {
      std::cerr << fromPath << ": the prefix's end " << prefix.end << " leaves no frames for a route\n";
      return 2;
    }
    Run run = replayRun(replayOf(prefix));
    playSource(run);
    if (run.frame != prefix.end) {
      std::cerr << fromPath << ": the prefix ends with Escape before its end record\n";
      return 2;
    }
    if (static_cast<uint64_t>(run.state.play.levelIndex) != level) {
      std::cerr << fromPath << ": the prefix ends on level " << run.state.play.levelIndex << ", not on level "
                << level << "\n";
      return 2;
    }
    start.state = std::move(run.state);
  } else {
    start.state = freshGame(static_cast<int32_t>(level));
  }
  heldKeys(prefix.events, start.heldA, start.heldD);

  Progress progress = startProgress(stderr);
  const RouteResult result = findRoute(start, options, [&](const RouteStatus& s) {
    if (progressDue(progress))
      reportProgress(progress, statusLine(static_cast<int64_t>(level), s, elapsedSeconds(progress)));
  });
  endProgress(progress, statusLine(static_cast<int64_t>(level), result.status, elapsedSeconds(progress)));

  if (!result.found && result.status.framesSearched == 0) {
    std::fprintf(stderr, "snowcaster-route: gave up on level %" PRIu64 " at once: %s\n", level,
                 result.why.c_str());
    return 1;
  }
  if (!result.found) {
    std::fprintf(stderr,
                 "snowcaster-route: gave up on level %" PRIu64 " after %" PRId64
                 " frames searched: %s; the nearest a line came to the goal is %.1f cells\n",
                 level, result.status.framesSearched, result.why.c_str(),
                 static_cast<double>(result.status.bestDistance));
    return 1;
  }

  // The prefix, then the route from its last frame on.
  std::vector<TimedEvent> events = prefix.events;
  const int64_t offset = prefix.hasEnd ? prefix.end : 0;
  for (TimedEvent e : result.events) {
    e.frame = static_cast<int32_t>(e.frame + offset);
    events.push_back(e);
  }
  const int64_t end = offset + result.frames;
  const std::string check = checkLineOf(Replay{prefix.level, end, events});
  std::string error;
  if (outPath.empty()) {
    std::string text;
    if (!formatEventsFile(prefix.level, end, events, text, error)) {
      std::cerr << "snowcaster-route: " << error << "\n";
      return 2;
    }
    std::cout << text << check;
    // Before the line that says the route is written.
    if (!standardOutputWritten()) return lostStandardOutput(Tool);
  } else if (!writeEventsFile(outPath, prefix.level, end, events, check, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  std::fprintf(stderr,
               "snowcaster-route: level %" PRIu64 " reached its goal in %" PRId64 " frames (%" PRId64
               " frames searched); the run ends at frame %" PRId64 "\n",
               level, result.frames, result.status.framesSearched, end);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return guardedMain(Tool, [&] { return runRoute(argc, argv); });
}
