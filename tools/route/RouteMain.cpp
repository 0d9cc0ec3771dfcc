// snowcaster-route: searches for input that beats a level with the game's
// own rules, and writes it as an events file that snowcaster-sim replays.
#include <algorithm>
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
#include <thread>

#include "FastestRoute.h"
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

// The messages below spell this name out in their format strings, so a new name must be changed
// there too.
const char* const Tool = "snowcaster-route";
constexpr int32_t MostJobs = 1024;        // processes at once; more would only crowd the machine
// Limits only the default; --jobs may ask for up to MostJobs.
constexpr unsigned MostDefaultJobs = 64;  // one per core, but not hundreds on a large machine
// The defaults for seed and budget are repeated here from FastestOptions and have to be changed
// together with them.
const char* const Usage =
    "usage: snowcaster-route --level N [--from PREFIX] [--seed S] [--budget FRAMES]\n"
    "                        [--fastest] [--jobs J] [--out FILE]\n"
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
    "  --grow-snow      also grow snow with wind along the way to the goal, and\n"
    "                   judge lines by how far it has grown: for a level whose\n"
    "                   way up must be grown first\n"
    "  --fastest        search on after the first route until the budget is\n"
    "                   spent, and write the fastest route found\n"
    "  --jobs J         with --fastest, searches run at once, each in a process\n"
    "                   of its own (default: one per core); the route is the\n"
    "                   same for every J\n"
    "  --out FILE       where to write the events (default: standard output)\n"
    "  --help           this text\n"
    "\n"
    "Exit codes: 0 a route was found, 1 the search gave up, 2 a usage or file error.\n";

std::string statusLine(int64_t level, const RouteStatus& s, double seconds) {
  char line[200];
  // No time passed gives a rate of 0 instead of a division by zero; 300000 frames in 2 seconds
  // give 150000 frames/s.
  const double rate = seconds > 0 ? static_cast<double>(s.framesSearched) / seconds : 0.0;
  std::snprintf(line, sizeof line,
                "snowcaster-route: level %" PRId64 ": best distance %.1f cells, play reached frame %" PRId64
                ", %" PRId64 " frames searched, %.0f frames/s",
                level, static_cast<double>(s.bestDistance), s.depthFrames, s.framesSearched, rate);
  return line;
}

std::string fastestLine(int64_t level, const FastestStatus& s, double seconds) {
  // Until the first route is found there are no route lengths to show, so the line tells of the
  // first search instead.
  if (s.firstFrames == 0) return statusLine(level, s.first, seconds);
  char line[200];
  const double rate = seconds > 0 ? static_cast<double>(s.framesSearched) / seconds : 0.0;
  std::snprintf(line, sizeof line,
                "snowcaster-route: level %" PRId64 ": fastest route %" PRId64 " frames, first %" PRId64
                ", %" PRId64 " rounds, %" PRId64 " frames searched, %.0f frames/s",
                level, s.bestFrames, s.firstFrames, s.rounds, s.framesSearched, rate);
  return line;
}

// Reads the options, builds the state to start from, searches, and writes the prefix and the route
// as one run. Returns the exit codes that Usage lists. Messages go to the error stream, so that
// standard output can hold the events file alone.
int runRoute(int argc, char** argv) {
  uint64_t level = 0;
  bool levelGiven = false;
  std::string fromPath;
  std::string outPath;
  FastestOptions options;
  // Read as unsigned and copied back below; it starts at the default, which therefore stands when
  // --budget is not given.
  uint64_t budget = static_cast<uint64_t>(options.budget);
  bool fastest = false;
  bool jobsGiven = false;
  // The level index must be able to grow for the goal to count.
  const std::optional<int> stop = readArguments(
      argc, argv, Tool, Usage,
      {numberOption<uint64_t>("--level", 0, std::numeric_limits<int32_t>::max() - 1, level, &levelGiven),
       numberOption<uint64_t>("--seed", 0, std::numeric_limits<uint64_t>::max(), options.seed),
       numberOption<uint64_t>("--budget", 1, std::numeric_limits<int64_t>::max(), budget),
       numberOption<int32_t>("--jobs", 1, MostJobs, options.jobs, &jobsGiven),
       Option{"--fastest", false,
              [&](std::string_view) -> Problem {
                fastest = true;
                return "";
              }},
       Option{"--grow-snow", false,
              [&](std::string_view) -> Problem {
                options.growSnow = true;
                return "";
              }},
       textOption("--from", fromPath), textOption("--out", outPath)});
  if (stop) return *stop;
  // The option's upper bound is the largest int64_t, so this cast cannot turn negative.
  options.budget = static_cast<int64_t>(budget);
  if (!levelGiven) return usageError(Tool, Usage, "--level is required");
  if (jobsGiven && !fastest) return usageError(Tool, Usage, "--jobs goes with --fastest");
  // hardware_concurrency may return 0 when the count is unknown, which the clamp raises to 1; 128
  // cores give 64.
  if (!jobsGiven)
    options.jobs = static_cast<int32_t>(std::clamp(std::thread::hardware_concurrency(), 1u, MostDefaultJobs));

  // The start: the level as the runner starts it, or the end of the prefix.
  EventsFile prefix;
  // Without --from the prefix stays empty and just carries the level for the output. With it, the
  // file's own level is written, which may be lower than --level: a prefix that begins on level 2
  // and ends on level 3 goes with --level 3.
  prefix.level = static_cast<int32_t>(level);
  RouteStart start;
  if (!fromPath.empty()) {
    std::string error;
    if (!readEventsFile(fromPath, prefix, error)) {
      std::cerr << error << "\n";
      return 2;
    }
    // The end says how long to replay and how far the route's frames must be shifted, and the last
    // event cannot stand in for it, as play may go on after it.
    if (!prefix.hasEnd) {
      std::cerr << fromPath << ": the prefix has no end record, so where it ends is unknown\n";
      return 2;
    }
    // Event frames are 32-bit and the route's come on top of this end, so a prefix may take up at
    // most half the range, 1073741823 frames.
    if (prefix.end > std::numeric_limits<int32_t>::max() / 2) {
      std::cerr << fromPath << ": the prefix's end " << prefix.end << " leaves no frames for a route\n";
      return 2;
    }
    // The prefix is played with the game's own rules to get the state at its end, the random state
    // with it.
    Run run = replayRun(replayOf(prefix));
    playSource(run);
    if (run.frame != prefix.end) {
      std::cerr << fromPath << ": the prefix ends with Escape before its end record\n";
      return 2;
    }
    // The search counts a goal by the level index rising above the one it starts on, so the prefix
    // must end on the very level asked for.
    if (static_cast<uint64_t>(run.state.play.levelIndex) != level) {
      std::cerr << fromPath << ": the prefix ends on level " << run.state.play.levelIndex << ", not on level "
                << level << "\n";
      return 2;
    }
    start.state = std::move(run.state);
  } else {
    start.state = freshGame(static_cast<int32_t>(level));
  }
  // Walk keys still down at the end of the prefix are passed on, so that the search releases them
  // or leaves them down: with D held, walking on to the right needs no new press.
  heldAfter(prefix.events, start.heldA, start.heldD);

  // The first route, or with --fastest the fastest within the budget.
  Progress progress = startProgress(stderr);
  const auto lvl = static_cast<int64_t>(level);
  FastestResult result;
  if (fastest) {
    result = findFastestRoute(start, options, [&](const FastestStatus& s) {
      // Asking first saves formatting a line that would not be printed.
      if (progressDue(progress)) reportProgress(progress, fastestLine(lvl, s, elapsedSeconds(progress)));
    });
    endProgress(progress, fastestLine(lvl, result.status, elapsedSeconds(progress)));
  } else {
    // Only these three options are passed on; the beam's width and the limit on the route's length
    // keep their defaults.
    RouteOptions plain;
    plain.seed = options.seed;
    plain.budget = options.budget;
    plain.growSnow = options.growSnow;
    RouteResult r = findRoute(start, plain, [&](const RouteStatus& s) {
      if (progressDue(progress)) reportProgress(progress, statusLine(lvl, s, elapsedSeconds(progress)));
    });
    endProgress(progress, statusLine(lvl, r.status, elapsedSeconds(progress)));
    // The plain result is put into the same form as the fastest one, so that the reports and the
    // writing below serve both.
    result.found = r.found;
    result.events = std::move(r.events);
    result.firstFrames = result.frames = r.frames;
    // The message for giving up reads the nearest distance from here.
    result.status.first = r.status;
    result.status.framesSearched = r.status.framesSearched;
    result.why = std::move(r.why);
  }

  // No frame was simulated, as when the level has no goal or the budget is below the 6 frames of
  // one segment, so a count of frames would tell nothing.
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
                 static_cast<double>(result.status.first.bestDistance));
    return 1;
  }

  // The prefix, then the route from its last frame on.
  std::vector<TimedEvent> events = prefix.events;
  const int64_t offset = prefix.hasEnd ? prefix.end : 0;
  for (TimedEvent e : result.events) {
    // The search counts from its own start: after a prefix of 600 frames, an event at frame 12
    // goes to frame 612.
    e.frame = static_cast<int32_t>(e.frame + offset);
    events.push_back(e);
  }
  // The route's frames include the one that reaches the goal, so 240 frames after a prefix of 600
  // end the run at 840.
  const int64_t end = offset + result.frames;
  // Made from the joined events and the prefix's level, because the file is replayed from there
  // and not from where the search began.
  const std::string check = checkLineOf(Replay{prefix.level, end, events});
  std::string error;
  if (outPath.empty()) {
    std::string text;
    // The text is complete before any of it is printed, so a formatting error leaves standard
    // output empty.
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
  // The frames reported as the route's leave the prefix out, while the end of the run counts it
  // in.
  if (fastest) {
    std::fprintf(stderr,
                 "snowcaster-route: level %" PRIu64 " reached its goal in %" PRId64
                 " frames at the fastest, %" PRId64 " by the first route (%" PRId64
                 " frames searched, %" PRId64
                 " rounds after the first route%s); the run ends at frame %" PRId64 "\n",
                 level, result.frames, result.firstFrames, result.status.framesSearched, result.status.rounds,
                 result.status.exhausted ? ", every line of their choices tried" : "", end);
  } else {
    std::fprintf(stderr,
                 "snowcaster-route: level %" PRIu64 " reached its goal in %" PRId64 " frames (%" PRId64
                 " frames searched); the run ends at frame %" PRId64 "\n",
                 level, result.frames, result.status.framesSearched, end);
  }
  // Reached only with a route found and its events written; giving up and file errors have
  // returned above.
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return guardedMain(Tool, [&] { return runRoute(argc, argv); });
}
