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
#include "run/RunReport.h"

namespace {

const char* const Usage =
    "usage: snowcaster-sim [--level N] [--frames F] [--events FILE]\n"
    "\n"
    "Runs the game's play logic without a window, exactly as the game runs it, and\n"
    "prints the state.\n"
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
    "  --help         this text\n";

}  // namespace

static int runSim(int argc, char** argv) {
  int64_t level = 0;
  int64_t frames = 0;
  bool levelGiven = false;
  bool framesGiven = false;
  std::string eventsPath;
  const std::optional<int> stop = readArguments(
      argc, argv, "snowcaster-sim", Usage,
      {numberOption<int64_t>("--level", 0, std::numeric_limits<int32_t>::max(), level, &levelGiven),
       numberOption<int64_t>("--frames", 0, std::numeric_limits<int64_t>::max(), frames, &framesGiven),
       textOption("--events", eventsPath)});
  if (stop) return *stop;

  Replay replay = replayOf(EventsFile{});
  if (std::string error; !eventsPath.empty() && !readReplay(eventsPath, replay, error)) {
    std::cerr << error << "\n";
    return 2;
  }

  // The command line wins over the file's records.
  if (levelGiven) replay.level = static_cast<int32_t>(level);
  if (framesGiven) replay.frames = frames;

  Run run = replayRun(std::move(replay));
  playSource(run);
  writeReport(std::cout, run);
  return 0;
}

int main(int argc, char** argv) {
  return guardedMain("snowcaster-sim", [&] { return runSim(argc, argv); });
}
