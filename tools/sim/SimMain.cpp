// snowcaster-sim: plays the game's rules without a window and prints the
// state, so that runs can be compared bit for bit and bug reports replayed.
#include <cstdint>
#include <iostream>
#include <limits>
#include <string>
#include <utility>

#include "common/Arguments.h"
#include "common/RunFile.h"
#include "common/ToolMain.h"
#include "run/Run.h"
#include "run/RunCheck.h"
#include "run/RunReport.h"
#include "run/Splits.h"

namespace {

// Command-line options and an optional events file are merged into one Replay, which becomes a Run
// that is played out and then reported. The order is fixed: the file is read first, the options
// override its level and frame count next, and the report, splits and verdict read the Run only
// after it has been played. State goes to stdout, while file errors and the check verdict go to
// stderr, so that comparing stdout compares only the run.
const char* const Usage =
    "usage: snowcaster-sim [--level N] [--frames F] [--events FILE] [--splits]\n"
    "\n"
    "Runs the game's play logic without a window, exactly as the game runs it, and\n"
    "prints the state. A file that ends with a check line ('# check H rules V', as\n"
    "the tools write it) is said on stderr to end where it was written to end, or\n"
    "not, and where it ends instead.\n"
    "\n"
    "  --level N      the level index to start on (default: the file's level\n"
    "                 record, else 0)\n"
    "  --frames F     how many frames to run (default: the file's end record,\n"
    "                 else up to and including the frame of its last event)\n"
    "  --events FILE  key and mouse events to apply, one per line, after the\n"
    "                 optional records 'level N' and 'end F':\n"
    "                   <frame> key <press|release|repeat> <a|d|w|space|escape|CODE>\n"
    "                   <frame> mouse <press|release> <left|right|CODE> <x> <y>\n"
    "                 x and y are the cursor's world point; '#' starts a comment line\n"
    "  --splits       after the state, a line for each level reached:\n"
    "                   split <level> <frame> <M:SS.hh> <its own frames> <M:SS.hh>\n"
    "                 the frame count after which the level is first shown and\n"
    "                 the frames spent on it, at 60 frames a second\n"
    "  --help         this text\n";

// A run that the command line made longer, shorter or started elsewhere is
// not the run its check line was written for.
const char* const NotChecked = "not checked: --level or --frames changed the run";

}  // namespace

static int runSim(int argc, char** argv) {
  int64_t level = 0;
  int64_t frames = 0;
  // Zero is a valid level and a valid frame count, so the numbers alone cannot tell an option that
  // was left out from one given as 0.
  bool levelGiven = false;
  bool framesGiven = false;
  std::string eventsPath;
  bool splits = false;
  const std::optional<int> stop = readArguments(
      argc, argv, "snowcaster-sim", Usage,
      {numberOption<int64_t>("--level", 0, std::numeric_limits<int32_t>::max(), level, &levelGiven),
       numberOption<int64_t>("--frames", 0, std::numeric_limits<int64_t>::max(), frames, &framesGiven),
       textOption("--events", eventsPath), flagOption("--splits", splits)});
  if (stop) return *stop;

  // Without --events this replay of an empty file is what runs, since the && below then skips
  // readReplay.
  Replay replay = replayOf(EventsFile{});
  std::optional<RunCheck> check;
  if (std::string error; !eventsPath.empty() && !readReplay(eventsPath, replay, check, error)) {
    std::cerr << error << "\n";
    return 2;
  }

  // The command line wins over the file's records.
  const int32_t fileLevel = replay.level;
  const int64_t fileFrames = replay.frames;
  // The option's upper bound is the int32_t maximum, so the narrowing cast loses nothing.
  if (levelGiven) replay.level = static_cast<int32_t>(level);
  if (framesGiven) replay.frames = frames;
  // Values are compared, not the given flags: for a file of 120 frames, --frames 120 still gets a
  // verdict, while --frames 121 prints NotChecked. This must come before the replay is moved from.
  const bool asWritten = replay.level == fileLevel && replay.frames == fileFrames;

  Run run = replayRun(std::move(replay));
  playSource(run);
  writeReport(std::cout, run);
  if (splits) std::cout << splitLines(run);
  // A verdict that the run ended elsewhere changes only this line; the exit status stays 0.
  if (check) std::cerr << (asWritten ? verdict(*check, run) : NotChecked) << "\n";
  return 0;
}

int main(int argc, char** argv) {
  return guardedMain("snowcaster-sim", [&] { return runSim(argc, argv); });
}
