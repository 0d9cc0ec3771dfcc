// snowcaster-watch: shows an events file in the game's own fullscreen window,
// with its renderer, pacing and glitter, one frame of the file per frame of
// the loop, as the headless runner plays it. The window's own input is not
// played; only Escape is heeded, and a close or a signal, which end the
// watching as they end the game. At the file's end it says what the runner
// says of it: the report, the splits and whether it ends where it claims.
#include <algorithm>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "common/Arguments.h"
#include "common/RunFile.h"
#include "common/ToolMain.h"
#include "run/Run.h"
#include "run/RunCheck.h"
#include "run/RunReport.h"
#include "run/Splits.h"

namespace {

const char* const Tool = "snowcaster-watch";
const char* const Usage =
    "usage: snowcaster-watch FILE\n"
    "\n"
    "Shows the events file FILE in the game's fullscreen window, frame by frame as\n"
    "snowcaster-sim plays it: from its 'level' record, for as many frames as its\n"
    "'end' record says (without one, up to its last event; an Escape in the file\n"
    "ends the run after its frame, as in the runner). Then the game goes on\n"
    "without input until Escape, a close of the window or SIGINT, SIGTERM or\n"
    "SIGHUP. When the file's last frame has run, the runner's report of the state\n"
    "is printed on stdout, the same as snowcaster-sim --events FILE prints, and\n"
    "on stderr its --splits lines and, for a file with a check line, whether the\n"
    "run ends where the file was written to end. Keys and buttons other than\n"
    "Escape are not played.\n"
    "\n"
    "  --help   this text\n";

int watch(int argc, char** argv) {
  std::string path;
  const std::optional<int> stop =
      readArguments(argc, argv, Tool, Usage, {}, [&path](std::string_view arg) -> Problem {
        if (!path.empty()) return "one events file only";
        path = arg;
        return "";
      });
  if (stop) return *stop;
  if (path.empty()) return usageError(Tool, Usage, "no events file given");

  Replay replay;
  std::optional<RunCheck> check;
  if (std::string error; !readReplay(path, replay, check, error)) {
    std::cerr << error << "\n";
    return 2;
  }

  // The file's own Escape ends the run, which its length already says; here
  // it would end the watching too. It does nothing else to a game.
  std::erase_if(replay.events, [](const TimedEvent& t) { return isEscape(t.event); });

  return runInWindow([&](Game& game) {
    game.current = replayRun(std::move(replay));
    game.run([&](std::vector<InputEvent>& events) {
      if (game.current.frame == game.current.source.frames) {
        // The state after the file's last frame, before the game goes on alone.
        writeReport(std::cout, game.current);
        std::cout.flush();
        std::cerr << splitLines(game.current);
        if (check) std::cerr << verdict(*check, game.current) << "\n";
      }
      const bool goOn = std::none_of(events.begin(), events.end(), isEscape);
      events.clear();  // the window's input is not the file's
      return goOn;
    });
    return 0;
  });
}

}  // namespace

int main(int argc, char** argv) {
  return guardedMain(Tool, [&] { return watch(argc, argv); });
}
