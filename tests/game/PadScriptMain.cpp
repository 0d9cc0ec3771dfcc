// The game in its window with a gamepad played from a script, since the
// test machine has no input devices: the real shell, its pad poll, the
// pointer sent after the pad's cursor and the cursor it draws, with the
// pad's states taken from the script in place of the windowing library's.
// The run is recorded as the recorder records one, so that the runner can
// replay what the pad did.
//
// usage: snowcaster-pad-script SCRIPT EVENTS REPORT
//
// SCRIPT has one line per change of the pad, "FRAME STATE...": from that
// frame on the pad holds the buttons named (south east west north lb rb back
// start guide lthumb rthumb up right down left) and the axes given as
// NAME=VALUE (lx ly rx ry lt rt, the triggers from 0 to 1), everything else
// let go; "FRAME unplug" takes it away. '#' starts a comment.
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "app/Game.h"
#include "common/RunFile.h"
#include "run/RunCheck.h"
#include "run/RunReport.h"

namespace {

constexpr std::string_view ButtonNames[PadButtonCount] = {
    "south", "east",   "west",   "north", "lb",    "rb",   "back", "start",
    "guide", "lthumb", "rthumb", "up",    "right", "down", "left",
};
constexpr std::string_view AxisNames[PadAxisCount] = {"lx", "ly", "rx", "ry", "lt", "rt"};

struct ScriptLine {
  int64_t frame = 0;
  bool unplug = false;
  PadState state;
};

template <size_t N>
int indexOf(const std::string_view (&names)[N], std::string_view name) {
  const auto at = std::find(std::begin(names), std::end(names), name);
  return at == std::end(names) ? -1 : static_cast<int>(at - std::begin(names));
}

bool readScript(const char* path, std::vector<ScriptLine>& script) {
  std::ifstream in(path);
  if (!in) {
    std::cerr << path << ": cannot be read\n";
    return false;
  }
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    text = text.substr(0, text.find('#'));
    std::istringstream words(text);
    ScriptLine line;
    if (!(words >> line.frame)) continue;
    line.state.connected = true;
    for (std::string word; words >> word;) {
      const size_t equals = word.find('=');
      const int button = indexOf(ButtonNames, word);
      const int axis = indexOf(AxisNames, std::string_view(word).substr(0, equals));
      if (word == "unplug") {
        line.unplug = true;
      } else if (button >= 0) {
        line.state.buttons[static_cast<size_t>(button)] = true;
      } else if (equals != std::string::npos && axis >= 0) {
        line.state.axes[static_cast<size_t>(axis)] = std::strtof(word.c_str() + equals + 1, nullptr);
      } else {
        std::cerr << path << ":" << number << ": no such button or axis: " << word << "\n";
        return false;
      }
    }
    script.push_back(line);
  }
  return in.eof();
}

// The script's line in force at a frame: the last one from that frame or before.
const ScriptLine* lineAt(const std::vector<ScriptLine>& script, int64_t frame) {
  const ScriptLine* found = nullptr;
  for (const ScriptLine& line : script)
    if (line.frame <= frame) found = &line;
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: snowcaster-pad-script SCRIPT EVENTS REPORT\n";
    return 2;
  }
  std::vector<ScriptLine> script;
  if (!readScript(argv[1], script)) return 2;
  return runInWindow([&](Game& game) {
    game.current = liveRun(0);
    game.current.recording = true;
    game.pads.readState = [&](int32_t, PadState& state) {
      // An unplugged pad gives no state from its frame on, as a pad gone
      // before the windowing library tells of it; the hook then takes it
      // out of play.
      const ScriptLine* line = lineAt(script, game.current.frame);
      state = line != nullptr ? line->state : PadState{true, {}, {}};
      return line == nullptr || !line->unplug;
    };
    padConnected(game.pads, 0, true, "scripted", "", std::cerr);
    game.run([&](std::vector<InputEvent>& events) {
      const ScriptLine* line = lineAt(script, game.current.frame);
      if (line != nullptr && line->unplug) padDisconnected(game.pads, 0, game.held, events);
      return true;
    });
    std::string error;
    if (!writeEventsFile(argv[2], game.current.startLevel, game.current.frame, game.current.recorded,
                         checkLine(game.current), error)) {
      std::cerr << error << "\n";
      return 1;
    }
    std::ofstream report(argv[3]);
    writeReport(report, game.current);
    return report.good() ? 0 : 1;
  });
}
