// snowcaster-shots, run as a program: each picture shows what its world holds,
// cell for cell, and every failure ends with a clear exit code and message.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "PngRead.h"
#include "atlas/Atlas.h"
#include "draw/DrawPlay.h"
#include "draw/Glitter.h"
#include "entities/Player.h"
#include "play/PlayState.h"
#include "queue/SpriteQueue.h"
#include "random/Random.h"
#include "world/Sprites.h"
#include "world/World.h"

namespace {

namespace fs = std::filesystem;

bool haveDisplay() {
  const char* display = std::getenv("DISPLAY");
  return display != nullptr && *display != '\0';
}

bool displayRequired() {
  const char* v = std::getenv("SNOWCASTER_REQUIRE_DISPLAY");
  return v != nullptr && std::string(v) == "1";
}

#define DISPLAY_OR_SKIP()                                                          \
  do {                                                                             \
    if (haveDisplay()) break;                                                      \
    if (displayRequired()) FAIL() << "DISPLAY is not set but the run requires it"; \
    GTEST_SKIP() << "no X display";                                                \
  } while (false)

struct TempDir {
  fs::path path;
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "snowcaster-shots-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path.empty()) fs::remove_all(path, ec);
  }
};

struct ToolRun {
  int status;
  std::string stderrText;
};

// Runs the tool through the shell with `env` assignments before it.
ToolRun runShots(const std::string& args, const fs::path& dir, const std::string& env = "") {
  const fs::path errors = dir / "stderr.txt";
  const std::string command =
      env + " '" SHOTS_PROGRAM "' " + args + " >/dev/null 2>'" + errors.string() + "'";
  const int raw = std::system(command.c_str());
  std::ifstream in(errors);
  std::stringstream text;
  text << in.rdbuf();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, text.str()};
}

using Rgba = std::array<int, 4>;

constexpr Rgba Background{SkyColour[0], SkyColour[1], SkyColour[2], 255};  // the sky, shown opaque

// A terrain sprite is one opaque atlas pixel.
Rgba spriteColour(int32_t sprite) {
  const SpriteRect& r = spriteRects[static_cast<size_t>(sprite)];
  const size_t at = (static_cast<size_t>(AtlasHeight - 1 - r.y) * AtlasWidth + static_cast<size_t>(r.x)) * 4;
  return {atlasPixels[at], atlasPixels[at + 1], atlasPixels[at + 2], atlasPixels[at + 3]};
}

Rgba pixel(const Picture& p, int x, int y) {
  const uint8_t* c = p.at(x, y);
  return {c[0], c[1], c[2], c[3]};
}

// The same play the tool runs: level `level` from the start, idle.
void playIdle(PlayState& play, int32_t level, int32_t frames) {
  startFreshPlay(play, level);
  for (int32_t f = 0; f < frames; ++f) updatePlay(play);
}

// Pixels (top row first) that a sprite other than a terrain cell may touch:
// door, text, flakes, entities, the player and its bar. The queue holds the
// same vertices the renderer drew. Every pixel the quad touches at all counts,
// so rounding at its edges never matters.
std::vector<bool> coveredPixels(const PlayState& play, int width, int height) {
  SpriteQueue queue;
  queue.setView(width, height);
  queue.buildSpriteTable(copySpriteRects(), SpriteCount, AtlasWidth, AtlasHeight);
  drawWorld(*play.world, 0, queue);
  drawPlayer(play.player, !play.world->hideStatusBar, queue);

  const auto& decorations = play.world->decorations;
  std::vector<bool> covered(static_cast<size_t>(width) * static_cast<size_t>(height), false);
  for (size_t i = 0; i < queue.vertices.size(); ++i) {
    if (i < decorations.size() &&
        (decorations[i].sprite == SnowSprite || decorations[i].sprite == GroundSprite))
      continue;
    const SpriteVertex& v = queue.vertices[i];
    const auto toX = [&](float ndc) { return (ndc + 1.0f) * 0.5f * static_cast<float>(width); };
    const auto toRow = [&](float ndc) {
      return static_cast<float>(height) - (ndc + 1.0f) * 0.5f * static_cast<float>(height);
    };
    const int x0 = std::max(static_cast<int>(std::floor(toX(v.position.x))), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(toX(v.position.x + v.record.size.x))), width);
    const int y0 = std::max(static_cast<int>(std::floor(toRow(v.position.y + v.record.size.y))), 0);
    const int y1 = std::min(static_cast<int>(std::ceil(toRow(v.position.y))), height);
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        covered[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)] = true;
  }
  return covered;
}

struct PictureCase {
  const char* name;
  int32_t level;
  int32_t cellPixels;  // the picture is 250 x 140 cells of this many pixels a side
  int32_t frames;
  bool everyLevel;  // one run draws all levels, not just this one
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class ShotsPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(ShotsPicture, ShowsTheCellsOfTheWorld) {
  DISPLAY_OR_SKIP();
  const PictureCase& c = GetParam();
  const int width = WorldWidth * c.cellPixels;
  const int height = WorldHeight * c.cellPixels;
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  std::string args = "--out '" + dir.path.string() + "'";
  if (!c.everyLevel) args += " --level " + std::to_string(c.level);
  args += " --frames " + std::to_string(c.frames);
  args += " --size " + std::to_string(width) + "x" + std::to_string(height);
  const ToolRun run = runShots(args, dir.path);
  ASSERT_EQ(run.status, 0) << run.stderrText;
  EXPECT_EQ(run.stderrText, "");
  char name[32];
  std::snprintf(name, sizeof name, "level-%02d.png", static_cast<int>(c.level));
  Picture picture;
  ASSERT_EQ(readPng((dir.path / name).string(), picture), "");
  ASSERT_EQ(picture.width, width);
  ASSERT_EQ(picture.height, height);

  PlayState play;
  playIdle(play, c.level, c.frames);
  ASSERT_EQ(play.levelIndex, c.level);
  const World& world = *play.world;
  const std::vector<bool> covered = coveredPixels(play, width, height);
  const int32_t glitter = glitterStep(0);
  for (int32_t s : {SnowSprite, SnowSprite + 1, SnowSprite + 2, GroundSprite})
    ASSERT_EQ(spriteColour(s)[3], 255) << "terrain sprite " << s << " is not opaque";

  int checkedPixels = 0;
  int mismatches = 0;
  int groundSeen = 0;
  int snowSeen = 0;
  int snowInWorld = 0;
  int groundInWorld = 0;
  for (int32_t x = 0; x < WorldWidth; ++x) {
    for (int32_t y = 0; y < WorldHeight; ++y) {
      const CellType type = world.cell(x, y);
      if (type == CellType::Snow) ++snowInWorld;
      if (type == CellType::Ground) ++groundInWorld;
      if (type == CellType::Occupied) continue;  // only ever under an entity, which covers it
      Rgba expected = Background;                // Empty, and Goal cells without a door over them
      if (type == CellType::Ground) expected = spriteColour(GroundSprite);
      if (type == CellType::Snow) expected = spriteColour(SnowSprite + glitterOffsetAtStep(x, y, glitter));
      bool seen = false;
      for (int dy = 0; dy < c.cellPixels; ++dy) {
        for (int dx = 0; dx < c.cellPixels; ++dx) {
          const int px = x * c.cellPixels + dx;
          const int py = height - (y + 1) * c.cellPixels + dy;
          if (covered[static_cast<size_t>(py) * static_cast<size_t>(width) + static_cast<size_t>(px)])
            continue;
          seen = true;
          ++checkedPixels;
          if (pixel(picture, px, py) != expected && ++mismatches <= 10) {
            const Rgba got = pixel(picture, px, py);
            ADD_FAILURE() << "cell " << x << "," << y << " (type " << static_cast<int>(type) << ") pixel "
                          << px << "," << py << " is " << got[0] << "," << got[1] << "," << got[2] << ","
                          << got[3] << ", expected " << expected[0] << "," << expected[1] << ","
                          << expected[2];
          }
        }
      }
      if (seen && type == CellType::Ground) ++groundSeen;
      if (seen && type == CellType::Snow) ++snowSeen;
    }
  }
  EXPECT_EQ(mismatches, 0);
  // Text and flakes hide the most on the credits, about a fifth of the grid.
  EXPECT_GE(checkedPixels, width * height * 3 / 4) << "too much of the picture left unchecked";
  EXPECT_EQ(groundSeen > 0, groundInWorld > 0);
  EXPECT_EQ(snowSeen > 0, snowInWorld > 0);

  // Sprites on top are drawn too: the player stands out from the night.
  const SpriteRect& body = spriteRects[static_cast<size_t>(play.player.currentSprite())];
  int bodyPixels = 0;
  int lit = 0;
  for (int32_t cy = 1; cy < body.h - 1; ++cy) {
    for (int32_t cx = 1; cx < body.w - 1; ++cx) {
      const float wx = play.player.position.x + static_cast<float>(cx) + 0.5f;
      const float wy = play.player.position.y + static_cast<float>(cy) + 0.5f;
      const int px = static_cast<int>(std::floor(wx * static_cast<float>(c.cellPixels)));
      const int py = height - 1 - static_cast<int>(std::floor(wy * static_cast<float>(c.cellPixels)));
      if (px < 0 || px >= width || py < 0 || py >= height) continue;
      ++bodyPixels;
      if (pixel(picture, px, py) != Background) ++lit;
    }
  }
  EXPECT_GE(lit * 4, bodyPixels) << "the player is missing from the picture";
}

INSTANTIATE_TEST_SUITE_P(Levels, ShotsPicture,
                         testing::Values(PictureCase{"RollingGroundAfterTenSeconds", 1, 1, 600, false},
                                         PictureCase{"SnowBridgeTwoPixelsACell", 5, 2, 60, false},
                                         PictureCase{"InvisibleGoalAtTheStart", 9, 1, 0, false},
                                         // Drawn last, after ten levels have drawn from the random source.
                                         PictureCase{"CreditsAfterEveryOtherLevel", 10, 1, 30, true}),
                         [](const testing::TestParamInfo<PictureCase>& info) {
                           return std::string(info.param.name);
                         });

struct FailureCase {
  const char* name;
  const char* args;  // {DIR} stands for a fresh temporary folder
  const char* env;
  bool needsDisplay;
  int status;
  const char* firstLine;  // the start of the message's first line
  bool oneLine;           // the whole message is that line
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

class ShotsFailure : public testing::TestWithParam<FailureCase> {};

TEST_P(ShotsFailure, ExitsWithItsCodeAndSaysWhy) {
  const FailureCase& c = GetParam();
  if (c.needsDisplay) {
    DISPLAY_OR_SKIP();
  }
  TempDir dir;
  ASSERT_FALSE(dir.path.empty());
  // A folder where the picture should go makes the file impossible to write,
  // also for root; a file where a folder should go makes the folder impossible.
  fs::create_directory(dir.path / "level-01.png");
  std::ofstream(dir.path / "plain-file") << "x";
  std::string args = c.args;
  if (const size_t at = args.find("{DIR}"); at != std::string::npos)
    args.replace(at, 5, "'" + dir.path.string() + "'");

  const ToolRun run = runShots(args, dir.path, c.env);
  EXPECT_EQ(run.status, c.status) << run.stderrText;
  const std::string first = run.stderrText.substr(0, run.stderrText.find('\n'));
  EXPECT_NE(first.find(c.firstLine), std::string::npos) << run.stderrText;
  if (c.oneLine) {
    EXPECT_EQ(run.stderrText, first + "\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShotsFailure,
    testing::Values(FailureCase{"UnknownOption", "--levle 1", "", false, 2,
                                "snowcaster-shots: unknown option '--levle'", false},
                    FailureCase{"MissingValue", "--level", "", false, 2, "--level needs a value", false},
                    FailureCase{"LevelPastTheLast", "--level 11", "", false, 2, "--level takes", false},
                    FailureCase{"NegativeFrames", "--frames -1", "", false, 2, "--frames takes", false},
                    FailureCase{"SizeWithoutHeight", "--size 1920", "", false, 2, "--size takes", false},
                    FailureCase{"ZeroWidth", "--size 0x140", "", false, 2, "--size takes", false},
                    FailureCase{"SizeWithJunk", "--size 250x140px", "", false, 2, "--size takes", false},
                    FailureCase{"FolderUnderAFile", "--out {DIR}/plain-file/out", "", false, 1,
                                "snowcaster-shots: cannot make the folder", true},
                    FailureCase{"NoDisplay", "--out {DIR} --level 0 --frames 0", "DISPLAY=", false, 1,
                                "snowcaster-shots: cannot draw offscreen at 1920x1080", true},
                    FailureCase{"PictureCannotBeWritten", "--out {DIR} --level 1 --frames 0 --size 250x140",
                                "", true, 1, "level-01.png", true}),
    [](const testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.name); });

}  // namespace
