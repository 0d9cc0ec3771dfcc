// snowcaster-atlas-png: writes the built-in sprite atlas enlarged to a PNG so
// the art can be looked at outside the game. Each atlas pixel becomes a square
// block (nearest neighbour) over a dark-blue checkerboard, one checker square
// per atlas pixel, so transparent and translucent pixels stay visible; a thin
// frame marks every sprite rectangle.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "atlas/Atlas.h"
#include "common/Arguments.h"
#include "common/PngFile.h"
#include "common/ToolMain.h"

namespace {

constexpr int DefaultScale = 8;
constexpr int MaxScale = 32;

struct Rgb {
  int r, g, b;
};

// The first square is the sky the game clears to; the second is just light
// enough to tell transparent pixels from dark ones.
constexpr Rgb CheckerDark{SkyColour[0], SkyColour[1], SkyColour[2]};
constexpr Rgb CheckerLight{14, 14, 70};
constexpr Rgb FrameColour{110, 110, 150};

const std::string Usage =
    "usage: snowcaster-atlas-png [--scale N] [--no-frames] OUTPUT.png\n"
    "  --scale N     output pixels per atlas pixel, 1.." +
    std::to_string(MaxScale) + " (default " + std::to_string(DefaultScale) +
    ")\n"
    "  --no-frames   leave out the frames around the sprite rectangles\n";

uint8_t over(int top, int alpha, int bottom) {
  return static_cast<uint8_t>((top * alpha + bottom * (255 - alpha) + 127) / 255);
}

class Sheet {
 public:
  explicit Sheet(int scale)
      : scale_(scale),
        side_(AtlasWidth * scale),
        pixels_(static_cast<size_t>(side_) * static_cast<size_t>(side_) * 4) {}

  void paintAtlas() {
    for (int y = 0; y < AtlasHeight; ++y) {
      for (int x = 0; x < AtlasWidth; ++x) {
        const size_t at = static_cast<size_t>((y * AtlasWidth + x) * 4);
        const Rgb bg = (x + y) % 2 == 0 ? CheckerDark : CheckerLight;
        const int a = atlasPixels[at + 3];
        const Rgb c{over(atlasPixels[at], a, bg.r), over(atlasPixels[at + 1], a, bg.g),
                    over(atlasPixels[at + 2], a, bg.b)};
        for (int dy = 0; dy < scale_; ++dy) {
          for (int dx = 0; dx < scale_; ++dx) put(x * scale_ + dx, y * scale_ + dy, c);
        }
      }
    }
  }

  // One output pixel just outside each rectangle: the sprites keep every
  // pixel, and the atlas leaves at least one pixel between rectangles.
  void paintFrames() {
    for (const SpriteRect& r : spriteRects) {
      const int left = r.x * scale_ - 1;
      const int right = (r.x + r.w) * scale_;
      const int top = (AtlasHeight - r.y - r.h) * scale_ - 1;
      const int bottom = (AtlasHeight - r.y) * scale_;
      for (int x = left; x <= right; ++x) {
        put(x, top, FrameColour);
        put(x, bottom, FrameColour);
      }
      for (int y = top; y <= bottom; ++y) {
        put(left, y, FrameColour);
        put(right, y, FrameColour);
      }
    }
  }

  bool write(const std::string& path) const { return writePng(path, side_, side_, pixels_.data()); }

 private:
  void put(int x, int y, Rgb c) {
    if (x < 0 || y < 0 || x >= side_ || y >= side_) return;
    const size_t at = (static_cast<size_t>(y) * static_cast<size_t>(side_) + static_cast<size_t>(x)) * 4;
    pixels_[at] = static_cast<uint8_t>(c.r);
    pixels_[at + 1] = static_cast<uint8_t>(c.g);
    pixels_[at + 2] = static_cast<uint8_t>(c.b);
    pixels_[at + 3] = 255;
  }

  int scale_;
  int side_;
  std::vector<uint8_t> pixels_;
};

}  // namespace

static int writeAtlas(int argc, char** argv) {
  int scale = DefaultScale;
  bool frames = true;
  std::string output;
  const std::optional<int> stop = readArguments(argc, argv, "snowcaster-atlas-png", Usage.c_str(),
                                                {numberOption<int>("--scale", 1, MaxScale, scale),
                                                 {"--no-frames", false,
                                                  [&frames](std::string_view) -> Problem {
                                                    frames = false;
                                                    return "";
                                                  }}},
                                                [&output](std::string_view arg) -> Problem {
                                                  if (!output.empty()) return "one output file only";
                                                  output = arg;
                                                  return "";
                                                });
  if (stop) return *stop;
  if (output.empty()) return usageError("snowcaster-atlas-png", Usage.c_str(), "no output file given");

  Sheet sheet(scale);
  sheet.paintAtlas();
  if (frames && scale > 1) sheet.paintFrames();
  return sheet.write(output) ? 0 : 1;
}

int main(int argc, char** argv) {
  return guardedMain("snowcaster-atlas-png", [&] { return writeAtlas(argc, argv); });
}
