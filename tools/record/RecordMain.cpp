// snowcaster-record: the game as a player knows it, in its own fullscreen
// window, which also keeps every key and mouse-button event it receives, with
// its frame and world point. When the game ends (Escape, a close of the
// window, or SIGINT, SIGTERM or SIGHUP) it writes them as an events file that
// the headless runner replays bit for bit, with the check line of the state
// it ended in, and prints the runner's report of that state and its splits.
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "common/Arguments.h"
#include "common/RunFile.h"
#include "common/ToolMain.h"
#include "common/WritableFile.h"
#include "run/Run.h"
#include "run/RunCheck.h"
#include "run/RunReport.h"
#include "run/Splits.h"

namespace {

const char* const Tool = "snowcaster-record";
const char* const Usage =
    "usage: snowcaster-record [--level N] FILE\n"
    "\n"
    "Plays the game in its fullscreen window, starting on level N as snowcaster-sim\n"
    "starts it, and records every key and mouse-button event with its frame and\n"
    "world point. When the game ends (Escape, a close of the window, SIGINT, SIGTERM\n"
    "or SIGHUP) it writes FILE with 'level' and 'end' records, so that\n"
    "snowcaster-sim --events FILE plays the same game, and a last line\n"
    "'# check H rules V' by which the runner tells that it ends where it did. It\n"
    "prints the runner's report of the end state on stdout and the runner's\n"
    "--splits lines on stderr.\n"
    "\n"
    "  --level N   the level index to start on (default 0)\n"
    "  --help      this text\n";

int record(int argc, char** argv) {
  int32_t level = 0;
  std::string path;
  const std::optional<int> stop =
      readArguments(argc, argv, Tool, Usage,
                    {numberOption<int32_t>("--level", 0, std::numeric_limits<int32_t>::max(), level)},
                    [&path](std::string_view arg) -> Problem {
                      if (!path.empty()) return "one events file only";
                      path = arg;
                      return "";
                    });
  if (stop) return *stop;
  if (path.empty()) return usageError(Tool, Usage, "no file to record into");
  // A recording is only worth playing if it can be kept: the file is made
  // (or opened) before the window opens, so that a bad path is told at once
  // and not after the play, and a recorder that cannot start leaves no empty
  // file behind.
  bool made = false;
  if (std::string error; !openableForWriting(path, made, error)) {
    std::cerr << error << "\n";
    return 2;
  }

  bool played = false;
  const int status = runInWindow([&](Game& game) {
    played = true;
    game.current = liveRun(level);
    game.current.recording = true;
    game.run([&](std::vector<InputEvent>&) {
      // The file's frames stop at the largest the format holds, over a
      // year of play; the recording ends there rather than wrap around.
      return game.current.frame < std::numeric_limits<int32_t>::max();
    });
    const Run& run = game.current;
    int written = 0;
    if (std::string error;
        !writeEventsFile(path, run.startLevel, run.frame, run.recorded, checkLine(run), error)) {
      std::cerr << error << "\n";
      written = 1;
    }
    writeReport(std::cout, run);
    std::cerr << splitLines(run);
    return written;
  });
  if (!played && made) std::remove(path.c_str());  // nothing was played
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  return guardedMain(Tool, [&] { return record(argc, argv); });
}
