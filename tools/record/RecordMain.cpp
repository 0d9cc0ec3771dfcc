// snowcaster-record: the game as a player knows it, in its own fullscreen
// window, which also keeps every key and mouse-button event it receives, with
// its frame and world point. When the game ends (Escape, a close of the
// window, or SIGINT, SIGTERM or SIGHUP) it writes them as an events file that
// the headless runner replays bit for bit, and prints the runner's report of
// the state it ended in.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "common/Arguments.h"
#include "common/EventsFile.h"
#include "common/Replay.h"
#include "common/SimRun.h"
#include "common/ToolMain.h"
#include "play/Input.h"

namespace {

const char* const Usage =
    "usage: snowcaster-record [--level N] FILE\n"
    "\n"
    "Plays the game in its fullscreen window, starting on level N as snowcaster-sim\n"
    "starts it, and records every key and mouse-button event with its frame and\n"
    "world point. When the game ends (Escape, a close of the window, SIGINT, SIGTERM\n"
    "or SIGHUP) it writes FILE with 'level' and 'end' records, so that\n"
    "snowcaster-sim --events FILE plays the same game, and prints the runner's\n"
    "report of the end state on stdout.\n"
    "\n"
    "  --level N   the level index to start on (default 0)\n"
    "  --help      this text\n";

int usageError(const std::string& problem) {
  std::cerr << "snowcaster-record: " << problem << "\n" << Usage;
  return 2;
}

// A recording is only worth playing if it can be kept: the file is made (or
// opened) for writing before the window opens, so that a bad path is told at
// once and not after the play. `made` tells whether it was not there before:
// a recorder that cannot start leaves no empty file behind.
bool canWrite(const std::string& path, bool& made) {
  std::error_code ec;
  made = !std::filesystem::exists(path, ec);
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (file == nullptr) {
    std::cerr << path << ": cannot open for writing: " << std::strerror(errno) << "\n";
    return false;
  }
  std::fclose(file);
  return true;
}

int record(int argc, char** argv) {
  int32_t level = 0;
  std::string path;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    if (arg == "--help") {
      std::cout << Usage;
      return 0;
    }
    if (arg == "--level") {
      if (i + 1 >= argc) return usageError("--level needs a value");
      if (!parseNumber<int32_t>(argv[++i], 0, std::numeric_limits<int32_t>::max(), level))
        return usageError("--level takes a whole number from 0 to 2147483647");
      continue;
    }
    if (arg.starts_with("--")) return usageError("unknown option '" + std::string(arg) + "'");
    if (!path.empty()) return usageError("one events file only");
    path = arg;
  }
  if (path.empty()) return usageError("no file to record into");
  bool made = false;
  if (!canWrite(path, made)) return 2;

  bool played = false;
  const int status = runInWindow([&](Game& game) {
    played = true;
    startFreshPlay(game.play, level);
    std::vector<TimedEvent> recorded;
    int64_t frames = 0;
    game.run([&](int64_t frame, std::vector<InputEvent>& events) {
      for (const InputEvent& e : events) recorded.push_back(TimedEvent{static_cast<int32_t>(frame), e});
      frames = frame + 1;  // this frame is stepped whatever happens next
      // The file's frames stop at the largest the format holds, over a
      // year of play; the recording ends there rather than wrap around.
      return frame < std::numeric_limits<int32_t>::max();
    });
    int written = 0;
    if (std::string error; !writeEventsFile(path, level, frames, recorded, error)) {
      std::cerr << error << "\n";
      written = 1;
    }
    writeReport(std::cout, game.play, frames);
    return written;
  });
  if (!played && made) std::remove(path.c_str());  // nothing was played
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  return guardedMain("snowcaster-record", [&] { return record(argc, argv); });
}
