// The desktop icons drawn at build time: the wizard's standing frame, upright,
// each atlas pixel a sharp square block, centred on a transparent square; the
// same figure at seven sizes in the Windows icon; and the opaque icon the web
// site gives a phone's home screen to cut into its own shape.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "PngRead.h"
#include "atlas/Atlas.h"
#include "world/Sprites.h"

namespace {

using Rgba = std::array<int, 4>;

// The atlas pixel at column x and row y of a sprite, both counted from the
// sprite's top-left corner.
Rgba spritePixel(const SpriteRect& r, int x, int y) {
  const size_t at =
      (static_cast<size_t>(AtlasHeight - r.y - r.h + y) * AtlasWidth + static_cast<size_t>(r.x + x)) * 4;
  return {atlasPixels[at], atlasPixels[at + 1], atlasPixels[at + 2], atlasPixels[at + 3]};
}

// Checks every pixel of a square icon against the wizard, enlarged by the
// largest whole factor that fits and centred; `what` names the picture.
void expectWizard(const Picture& icon, int side, const std::string& what) {
  ASSERT_EQ(icon.width, side) << what;
  ASSERT_EQ(icon.height, side) << what;
  const SpriteRect& wizard = spriteRects[WizardSprite];
  const int factor = std::min(side / wizard.w, side / wizard.h);
  const int left = (side - wizard.w * factor) / 2;
  const int top = (side - wizard.h * factor) / 2;
  int mismatches = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const uint8_t* p = icon.at(x, y);
      const Rgba got{p[0], p[1], p[2], p[3]};
      const bool inside =
          x >= left && x < left + wizard.w * factor && y >= top && y < top + wizard.h * factor;
      if (!inside) {
        if (got[3] != 0 && ++mismatches <= 10)
          ADD_FAILURE() << what << ": pixel " << x << "," << y << " outside the figure is not transparent";
        continue;
      }
      const Rgba expected = spritePixel(wizard, (x - left) / factor, (y - top) / factor);
      if (got != expected && ++mismatches <= 10)
        ADD_FAILURE() << what << ": pixel " << x << "," << y << " differs from the sprite";
    }
  }
  EXPECT_EQ(mismatches, 0) << what;
}

class Icon : public testing::TestWithParam<int> {};

TEST_P(Icon, IsTheWizardEnlargedAndCentred) {
  const int side = GetParam();
  Picture icon;
  const std::string path =
      std::string(ICON_DIR) + "/" + std::to_string(side) + "x" + std::to_string(side) + "/snowcaster.png";
  ASSERT_EQ(readPng(path, icon), "");
  expectWizard(icon, side, path);
}

INSTANTIATE_TEST_SUITE_P(Sizes, Icon, testing::Values(64, 128));

uint32_t little(const std::vector<uint8_t>& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[at + static_cast<size_t>(i)];
  return value;
}

// The Windows program's icon: a directory of seven pictures, each a PNG of
// the same wizard at its side, packed after the directory with no gap, no
// overlap and nothing left over, so that Windows' reader and windres take it.
TEST(WindowsIcon, HoldsTheWizardAtEverySizeWindowsAsksFor) {
  const std::string path = std::string(ICON_DIR) + "/snowcaster.ico";
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << path;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  constexpr int Sides[] = {16, 24, 32, 48, 64, 128, 256};
  constexpr size_t Count = std::size(Sides);
  ASSERT_GE(bytes.size(), 6 + 16 * Count);
  EXPECT_EQ(little(bytes, 0, 2), 0u) << "reserved";
  EXPECT_EQ(little(bytes, 2, 2), 1u) << "type: an icon";
  ASSERT_EQ(little(bytes, 4, 2), Count);

  size_t next = 6 + 16 * Count;
  for (size_t i = 0; i < Count; ++i) {
    const size_t entry = 6 + 16 * i;
    const int side = Sides[i];
    const std::string what = path + " picture " + std::to_string(side);
    // One byte each for width and height, 0 standing for 256.
    EXPECT_EQ(bytes[entry], side % 256) << what;
    EXPECT_EQ(bytes[entry + 1], side % 256) << what;
    EXPECT_EQ(bytes[entry + 2], 0) << what << ": no palette";
    EXPECT_EQ(little(bytes, entry + 4, 2), 1u) << what << ": planes";
    EXPECT_EQ(little(bytes, entry + 6, 2), 32u) << what << ": bits per pixel";
    const size_t size = little(bytes, entry + 8, 4);
    const size_t offset = little(bytes, entry + 12, 4);
    ASSERT_EQ(offset, next) << what;
    ASSERT_LE(offset + size, bytes.size()) << what;
    next = offset + size;
    Picture picture;
    ASSERT_EQ(readPngBytes(what, bytes.data() + offset, size, picture), "");
    expectWizard(picture, side, what);
  }
  EXPECT_EQ(next, bytes.size()) << "bytes after the last picture";
}

// The home-screen icon, drawn by the tool as the web build has it drawn:
// opaque everywhere, the night sky but for the wizard, who is enlarged by
// the largest whole factor whose rectangle's corners stay in the circle of
// 40 % of the side around the middle (the part of the picture every
// launcher's mask keeps), and centred.
class MaskableIcon : public testing::TestWithParam<int> {};

TEST_P(MaskableIcon, IsTheWizardOnTheSkyInsideTheSafeCircle) {
  const int side = GetParam();
  std::string folder = (std::filesystem::temp_directory_path() / "snowcaster-icon-test-XXXXXX").string();
  ASSERT_NE(mkdtemp(folder.data()), nullptr);
  const std::string path = folder + "/maskable.png";
  const std::string command = "'" ICON_PROGRAM "' --maskable " + std::to_string(side) + " '" + path + "'";
  const int status = std::system(command.c_str());
  Picture icon;
  const std::string read = readPng(path, icon);
  std::filesystem::remove_all(folder);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << command;
  ASSERT_EQ(read, "");
  ASSERT_EQ(icon.width, side);
  ASSERT_EQ(icon.height, side);

  const SpriteRect& wizard = spriteRects[WizardSprite];
  const auto fits = [&](int k) {  // (w k)^2 + (h k)^2 <= (0.8 side)^2
    return 25.0 * k * k * (wizard.w * wizard.w + wizard.h * wizard.h) <= 16.0 * side * side;
  };
  int factor = 1;
  while (fits(factor + 1)) ++factor;
  ASSERT_TRUE(fits(factor)) << "no room for the wizard at " << side;
  const int figure = std::max(wizard.w, wizard.h) * factor;
  const int left = (side - figure) / 2 + (figure - wizard.w * factor) / 2;
  const int top = (side - figure) / 2 + (figure - wizard.h * factor) / 2;
  int mismatches = 0;
  for (int y = 0; y < side; ++y) {
    for (int x = 0; x < side; ++x) {
      const uint8_t* p = icon.at(x, y);
      const Rgba got{p[0], p[1], p[2], p[3]};
      Rgba expected{SkyColour[0], SkyColour[1], SkyColour[2], 255};
      if (x >= left && x < left + wizard.w * factor && y >= top && y < top + wizard.h * factor) {
        const Rgba sprite = spritePixel(wizard, (x - left) / factor, (y - top) / factor);
        for (int c = 0; c < 3; ++c)
          expected[c] = (sprite[c] * sprite[3] + SkyColour[c] * (255 - sprite[3]) + 127) / 255;
      }
      if (got != expected && ++mismatches <= 10)
        ADD_FAILURE() << "pixel " << x << "," << y << " is " << got[0] << "," << got[1] << "," << got[2]
                      << "," << got[3] << ", not " << expected[0] << "," << expected[1] << "," << expected[2]
                      << ",255";
    }
  }
  EXPECT_EQ(mismatches, 0) << side;
}

// iPhones' home-screen icon and the manifest's.
INSTANTIATE_TEST_SUITE_P(Sizes, MaskableIcon, testing::Values(180, 512));

}  // namespace
