// snowcaster-icon: writes the desktop icon at one size, the same picture the
// game's window shows; with --ico, the same figure at the sizes Windows asks
// for, as the program's icon; with --maskable, the opaque icon a phone's home
// screen cuts into its own shape.
#include <iostream>
#include <string_view>
#include <vector>

#include "IcoFile.h"
#include "MaskableIcon.h"
#include "atlas/Icon.h"
#include "common/Arguments.h"
#include "common/PngFile.h"
#include "common/ToolMain.h"

namespace {

constexpr int MaxSide = 1024;  // the largest icon size desktops ask for

// The sides Windows picks from: the small icons of lists and title bars at
// 100 % to 200 % scaling, the Start menu's and Explorer's larger views.
constexpr int WindowsIconSides[] = {16, 24, 32, 48, 64, 128, 256};

const char* const Usage =
    "usage: snowcaster-icon SIZE OUTPUT.png\n"
    "       snowcaster-icon --ico OUTPUT.ico\n"
    "       snowcaster-icon --maskable SIZE OUTPUT.png\n"
    "  SIZE        the side of the square icon in pixels, from the sprite's height up to 1024\n"
    "  --ico       a Windows icon with pictures of 16, 24, 32, 48, 64, 128 and 256 pixels\n"
    "  --maskable  opaque on the night sky, the figure inside the middle circle a launcher keeps\n";

}  // namespace

// Reads SIZE from `text` into `side`; says what is wrong otherwise.
static bool readSide(std::string_view text, int smallest, int& side) {
  if (parseNumber<int>(text, smallest, MaxSide, side)) return true;
  std::cerr << "snowcaster-icon: SIZE must be a whole number from " << smallest << " to " << MaxSide << "\n"
            << Usage;
  return false;
}

static int writeIcon(int argc, char** argv) {
  if (argc == 4 && std::string_view(argv[1]) == "--maskable") {
    int side = 0;
    if (!readSide(argv[2], smallestMaskableSide(), side)) return 2;
    return writePng(argv[3], side, side, maskableIconPixels(side).data()) ? 0 : 1;
  }
  if (argc != 3) {
    std::cerr << Usage;
    return 2;
  }
  if (std::string_view(argv[1]) == "--ico") {
    std::vector<IcoImage> images;
    for (int side : WindowsIconSides) images.push_back({side, iconPixels(side)});
    // writeIco reports its own failure, in one line.
    return writeIco(argv[2], images) ? 0 : 1;
  }
  int side = 0;
  if (!readSide(argv[1], smallestIconSide(), side)) return 2;
  // writePng reports its own failure, in one line.
  return writePng(argv[2], side, side, iconPixels(side).data()) ? 0 : 1;
}

int main(int argc, char** argv) {
  return guardedMain("snowcaster-icon", [&] { return writeIcon(argc, argv); });
}
