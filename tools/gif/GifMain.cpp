// snowcaster-gif: replays an events file and draws a stretch of it with the
// game's own renderer into a hidden framebuffer, one picture every few
// frames, into an animated GIF. The pictures are the screen's pixels at the
// clip's size, with the glitter of each frame's clock, and the GIF keeps
// their colours exactly.
#include <GL/glew.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ClipPlan.h"
#include "GifClip.h"
#include "common/Arguments.h"
#include "common/OffscreenGl.h"
#include "common/Progress.h"
#include "common/Replay.h"
#include "common/ToolMain.h"
#include "common/WritableFile.h"
#include "draw/DrawPlay.h"
#include "gl/SpriteRenderer.h"
#include "play/Step.h"

namespace {

// 250 x 140 cells at 4 pixels a cell: wide enough to read on a web page.
constexpr int32_t DefaultWidth = 1000;
constexpr int32_t DefaultHeight = 560;
// Past this a framebuffer is more than software renderers offer.
constexpr int32_t MaxSide = 16384;

// The defaults and the 1.5 s hold are spelled out by hand here, so a change to DefaultWidth,
// DefaultHeight or the values the plan starts with has to be repeated in this text.
const char* const Usage =
    "usage: snowcaster-gif --events FILE --out FILE.gif [--from-frame A] [--to-frame B]\n"
    "                      [--clip-level N] [--every K] [--quiet-every Q] [--speed S] [--size WxH]\n"
    "\n"
    "Replays the events file as snowcaster-sim does and draws frames of it with the\n"
    "game's renderer into an animated GIF, each shown for K frames of the game's time.\n"
    "The picture of a frame is the screen after that frame's step.\n"
    "\n"
    "  --events FILE     the run to draw (its 'level' and 'end' records as the runner reads them)\n"
    "  --out FILE.gif    the GIF to write\n"
    "  --from-frame A    the first frame to draw (default 0)\n"
    "  --to-frame B      the frame to stop before (default the run's end)\n"
    "  --clip-level N    only the frames spent on level N\n"
    "  --every K         a picture every K frames (default 2)\n"
    "  --quiet-every Q   a picture every Q frames where no input comes for a second or\n"
    "                    more (default K): such waits pass Q/K times faster\n"
    "  --speed S         show it S times faster than the game (default 1)\n"
    "  --size WxH        the picture's size in pixels (default 1000x560, 4 pixels a cell)\n"
    "  --help            this text\n"
    "\n"
    "The last picture stays 1.5 s. Progress goes to stderr when it takes more than a second.\n";

// What the command line asked for. quietGiven records whether --quiet-every was present, because
// its default is not a constant but whatever --every turns out to be.
struct Options {
  std::string events;
  std::string out;
  ClipPlan plan;
  bool quietGiven = false;
  int32_t width = DefaultWidth;
  int32_t height = DefaultHeight;
};

// The leading :: is needed: inside this namespace the plain name finds only this one-argument
// function, which hides the shared three-argument one.
int usageError(const std::string& problem) { return ::usageError("snowcaster-gif", Usage, problem); }

// Nothing to go on, else the exit code to end with.
std::optional<int> parseOptions(int argc, char** argv, Options& o) {
  constexpr int64_t MaxFrame = std::numeric_limits<int64_t>::max();
  // It caps --every, --quiet-every and --speed alike, which also keeps the delay check below far
  // from overflow: every * 100 is at most 100,000,000.
  constexpr int64_t MaxStride = 1000000;  // frames: over four hours of play
  // Each option writes straight into o through a reference; a value in stop means the program ends
  // with that code.
  const std::optional<int> stop = readArguments(
      argc, argv, "snowcaster-gif", Usage,
      {textOption("--events", o.events), textOption("--out", o.out),
       numberOption<int64_t>("--from-frame", 0, MaxFrame, o.plan.fromFrame),
       numberOption<int64_t>("--to-frame", 0, MaxFrame, o.plan.toFrame),
       numberOption<int32_t>("--clip-level", 0, std::numeric_limits<int32_t>::max(), o.plan.level),
       numberOption<int64_t>("--every", 1, MaxStride, o.plan.every),
       numberOption<int64_t>("--quiet-every", 1, MaxStride, o.plan.quietEvery, &o.quietGiven),
       numberOption<int64_t>("--speed", 1, MaxStride, o.plan.speed),
       sizeOption("--size", MaxSide, o.width, o.height)});
  if (stop) return stop;
  if (o.events.empty()) return usageError("--events is needed");
  if (o.out.empty()) return usageError("--out is needed");
  // This waits until all arguments are read, since --every may come after --quiet-every would have
  // been looked up. With --every 4 alone, both strides are 4 and quiet waits pass at the same pace
  // as the rest.
  if (!o.quietGiven) o.plan.quietEvery = o.plan.every;
  // Each picture shows every / (60 * speed) seconds.
  if (o.plan.every * 100 < int64_t{MinDelayCentiseconds} * FramesPerSecond * o.plan.speed)
    return usageError("a picture every " + std::to_string(o.plan.every) + " frames at speed " +
                      std::to_string(o.plan.speed) + " would show under " +
                      std::to_string(MinDelayCentiseconds) +
                      " centiseconds, which browsers slow down; take a larger --every");
  return std::nullopt;
}

// The first and last frame of the run inside the clip's stretch, found by
// playing the run without drawing; false when there is none.
bool findStretch(Replay replay, const ClipPlan& plan, Progress& progress, int64_t& first, int64_t& last) {
  // The replay came in by value, so taking events from it here leaves the caller's copy untouched
  // for the drawing pass.
  PlayState play;
  startFreshPlay(play, replay.level);
  std::vector<InputEvent> events;
  // Frames count from 0, so -1 can mean that none has been found yet.
  first = -1;
  last = -1;
  // Play starts at frame 0 even when --from-frame is large, because each state is built from all
  // the steps before it. toFrame itself is left out, and a run of no frames finds nothing.
  for (int64_t f = 0; f < replay.frames && f < plan.toFrame; ++f) {
    events.clear();
    takeFrameEvents(replay, f, events);
    stepFrame(play, events);
    // The level is read after the step, as the picture is. With --clip-level 2, the frame whose
    // step moves play from level 1 to level 2 is therefore the first of the stretch.
    if (inStretch(plan, f, play.levelIndex)) {
      if (first < 0) first = f;
      last = f;
    } else if (first >= 0) {
      break;  // the level only ever grows: the stretch is over
    }
    // Asking first saves building the message on the frames that would not show it.
    if (progressDue(progress))
      reportProgress(progress, "snowcaster-gif: looking for the stretch, frame " + std::to_string(f) +
                                   " of " + std::to_string(replay.frames));
  }
  return first >= 0;
}

// Megabytes are decimal: 2,500,000 bytes give "2.5 MB". Even the largest 64-bit size needs only 19
// characters, well within the buffer.
std::string megabytes(size_t bytes) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / 1e6);
  return text;
}

// Plays the run twice: findStretch learns the first and last frame, then the loop below plays
// again and draws. The last frame must be known beforehand, as its picture gets the long hold and
// nothing after it needs playing. Returns 2 when the events file cannot be read or the output
// cannot be written, 1 when a later stage fails and 0 on success.
int makeGif(int argc, char** argv) {
  Options o;
  if (const std::optional<int> stop = parseOptions(argc, argv, o)) return *stop;

  Replay replay;
  if (std::string error; !readReplay(o.events, replay, error)) {
    std::cerr << error << "\n";
    return 2;
  }
  // Checked before any frame is played, so that a bad output path is told at once and not after
  // the whole run.
  if (std::string error; !canWriteFile(o.out, error)) {
    std::cerr << "snowcaster-gif: " << error << "\n";
    return 2;
  }
  // Must be set before the plan is used in either pass.
  o.plan.inputFrames = inputFramesOf(replay.events);
  Progress progress = startProgress(stderr);
  int64_t first = 0;
  int64_t last = 0;
  if (!findStretch(replay, o.plan, progress, first, last)) {
    endProgress(progress, "snowcaster-gif: no stretch");
    std::cerr << "snowcaster-gif: no frame of the run's " << replay.frames
              << " is in the stretch asked for\n";
    return 1;
  }

  // Opened only once the stretch is known, so a request that matches no frame never needs a GL
  // context.
  OffscreenGl gl;
  if (std::string error; !gl.open(o.width, o.height, error)) {
    std::cerr << "snowcaster-gif: cannot draw offscreen at " << o.width << "x" << o.height << ": " << error
              << "\n";
    return 1;
  }
  // Built after the context is current and destroyed before it goes.
  const std::unique_ptr<SpriteRenderer> renderer = newSpriteRenderer(o.width, o.height);

  GifClip clip;
  if (std::string error; !openClip(clip, o.width, o.height, error)) {
    std::cerr << "snowcaster-gif: " << error << "\n";
    return 1;
  }
  // A fresh state from the same level, fed the same events from frame 0, repeats the steps of
  // findStretch; first and last name the same moments only because of that.
  PlayState play;
  startFreshPlay(play, replay.level);
  std::vector<InputEvent> events;
  int64_t lastPicture = -1;
  int64_t pictures = 0;
  // Frames before first are stepped but not drawn; last is included.
  for (int64_t f = 0; f <= last; ++f) {
    events.clear();
    takeFrameEvents(replay, f, events);
    stepFrame(play, events);
    if (f >= first && isPicture(o.plan, f, lastPicture, last)) {
      // The framebuffer still holds the previous picture. After clearing, drawPlay fills the
      // renderer's queue, and flush must come before the pixels are read back. The clock is worked
      // out from the frame number, not from real time, so drawing speed does not change the
      // glitter.
      glClear(GL_COLOR_BUFFER_BIT);
      drawPlay(play, clockMillisOfFrame(f), renderer->queue);
      renderer->flush();
      const std::vector<uint8_t> rgba = gl.readRgba();
      // pictures still counts only the earlier ones here, so the first picture asks for its delay
      // with 0.
      const int32_t delay = f == last ? EndHoldCentiseconds : pictureDelay(o.plan, pictures);
      if (std::string error; !addPicture(clip, rgba.data(), delay, error)) {
        endProgress(progress, "snowcaster-gif: stopped at frame " + std::to_string(f));
        std::cerr << "snowcaster-gif: frame " << f << ": " << error << "\n";
        return 1;
      }
      lastPicture = f;
      pictures += 1;
    }
    if (progressDue(progress)) {
      reportProgress(progress, "snowcaster-gif: frame " + std::to_string(f) + " of the stretch " +
                                   std::to_string(first) + " to " + std::to_string(last) + ", " +
                                   std::to_string(pictures) + " pictures, " + megabytes(clip.bytes.size()));
    }
  }
  // The output path is handed over only now, after the last picture; a run stopped inside the loop
  // never gets this far.
  if (std::string error; !finishClip(clip, o.out, error)) {
    endProgress(progress, "snowcaster-gif: stopped");
    std::cerr << "snowcaster-gif: " << error << "\n";
    return 1;
  }
  endProgress(progress, "snowcaster-gif: done, " + std::to_string(pictures) + " pictures");
  std::cout << o.out << ": frames " << first << " to " << last << ", " << pictures << " pictures ("
            << clip.pictures << " distinct), " << o.width << "x" << o.height << ", " << clip.palette.size()
            << " colours, " << clip.bytes.size() << " bytes\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  return guardedMain("snowcaster-gif", [&] { return makeGif(argc, argv); });
}
