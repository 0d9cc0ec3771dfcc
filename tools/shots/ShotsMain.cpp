// snowcaster-shots: draws levels with the game's real renderer into an
// offscreen framebuffer, after some idle frames of play, and writes one PNG
// per level. The pictures are reproducible: every level starts from the same
// random state and the snow glitter is drawn at a fixed clock reading.
#include <GL/glew.h>

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "common/Arguments.h"
#include "common/OffscreenGl.h"
#include "common/PngFile.h"
#include "common/ToolMain.h"
#include "draw/DrawPlay.h"
#include "entities/Player.h"
#include "gl/SpriteRenderer.h"
#include "levels/Levels.h"
#include "play/PlayState.h"
#include "play/Step.h"
#include "random/Random.h"

namespace {

// A side this long is past what software renderers offer for a framebuffer
// and already a gigabyte of pixels when square.
constexpr int32_t MaxSide = 16384;

// Any fixed reading gives one glitter pattern; zero is the process start.
constexpr int64_t GlitterClockMillis = 0;

const char* const Usage =
    "usage: snowcaster-shots [--out DIR] [--frames N] [--size WxH] [--level N]\n"
    "\n"
    "Draws each level with the game's renderer, after N idle frames of play, and\n"
    "writes DIR/level-00.png ... DIR/level-10.png.\n"
    "\n"
    "  --out DIR     the folder for the pictures, made if missing (default .)\n"
    "  --frames N    idle frames to play before drawing (default 600, 10 s of play)\n"
    "  --size WxH    picture size in pixels (default 1920x1080)\n"
    "  --level N     only level N, 0 to 10\n"
    "  --help        this text\n";

struct Options {
  std::filesystem::path out = ".";
  int64_t frames = 600;
  int32_t width = 1920;
  int32_t height = 1080;
  int32_t firstLevel = 0;
  int32_t lastLevel = LevelCount - 1;
};

// Nothing to go on with, else the exit code to end with.
std::optional<int> parseOptions(int argc, char** argv, Options& options) {
  int32_t level = 0;
  bool levelGiven = false;
  const std::optional<int> stop = readArguments(
      argc, argv, "snowcaster-shots", Usage,
      {{"--out", true,
        [&options](std::string_view value) -> Problem {
          if (value.empty()) return "--out needs a folder";
          options.out = value;
          return "";
        }},
       numberOption<int64_t>("--frames", 0, std::numeric_limits<int32_t>::max(), options.frames),
       sizeOption("--size", MaxSide, options.width, options.height),
       numberOption<int32_t>("--level", 0, LevelCount - 1, level, &levelGiven)});
  if (levelGiven) {
    options.firstLevel = level;
    options.lastLevel = level;
  }
  return stop;
}

// Plays level `level` from the start for `frames` idle frames, as the game
// would with no key pressed. Returns false if play moved on to another level.
bool playIdle(PlayState& play, int32_t level, int64_t frames) {
  startFreshPlay(play, level);
  for (int64_t f = 0; f < frames; ++f) stepFrame(play, {});
  return play.levelIndex == level;
}

std::string pictureName(int32_t level) {
  char name[32];
  std::snprintf(name, sizeof name, "level-%02d.png", static_cast<int>(level));
  return name;
}

}  // namespace

static int drawShots(int argc, char** argv) {
  Options options;
  if (const std::optional<int> stop = parseOptions(argc, argv, options)) return *stop;

  std::error_code ec;
  std::filesystem::create_directories(options.out, ec);
  if (ec) {
    std::cerr << "snowcaster-shots: cannot make the folder " << options.out.string() << ": " << ec.message()
              << "\n";
    return 1;
  }

  OffscreenGl gl;
  std::string error;
  if (!gl.open(options.width, options.height, error)) {
    std::cerr << "snowcaster-shots: cannot draw offscreen at " << options.width << "x" << options.height
              << ": " << error << "\n";
    return 1;
  }
  // Built after the context is current and destroyed before it goes.
  const std::unique_ptr<SpriteRenderer> renderer = newSpriteRenderer(options.width, options.height);

  for (int32_t level = options.firstLevel; level <= options.lastLevel; ++level) {
    PlayState play;
    if (!playIdle(play, level, options.frames)) {
      std::cerr << "snowcaster-shots: level " << level << " was left during " << options.frames
                << " idle frames; nothing drawn\n";
      return 1;
    }
    glClear(GL_COLOR_BUFFER_BIT);
    drawWorld(*play.world, GlitterClockMillis, renderer->queue);
    drawPlayer(play.player, !play.world->hideStatusBar, renderer->queue);
    renderer->flush();

    std::vector<uint8_t> rgba = gl.readRgba();
    // The clear colour has alpha 0 and a screen ignores alpha; a picture
    // should look like the screen, not a cut-out.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    // writePng reports its own failure, in one line.
    if (!writePng((options.out / pictureName(level)).string(), options.width, options.height, rgba.data()))
      return 1;
  }
  return 0;
}

int main(int argc, char** argv) {
  return guardedMain("snowcaster-shots", [&] { return drawShots(argc, argv); });
}
