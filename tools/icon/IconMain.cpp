// snowcaster-icon: writes the desktop icon at one size, the same picture the
// game's window shows.
#include <iostream>
#include <string_view>

#include "atlas/Icon.h"
#include "common/Arguments.h"
#include "common/PngFile.h"
#include "common/ToolMain.h"

namespace {

constexpr int MaxSide = 1024;  // the largest icon size desktops ask for

const char* const Usage =
    "usage: snowcaster-icon SIZE OUTPUT.png\n"
    "  SIZE  the side of the square icon in pixels, from the sprite's height up to 1024\n";

}  // namespace

static int writeIcon(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << Usage;
    return 2;
  }
  const std::string_view text = argv[1];
  int side = 0;
  if (!parseNumber<int>(text, smallestIconSide(), MaxSide, side)) {
    std::cerr << "snowcaster-icon: SIZE must be a whole number from " << smallestIconSide() << " to "
              << MaxSide << "\n"
              << Usage;
    return 2;
  }
  // writePng reports its own failure, in one line.
  return writePng(argv[2], side, side, iconPixels(side).data()) ? 0 : 1;
}

int main(int argc, char** argv) {
  return guardedMain("snowcaster-icon", [&] { return writeIcon(argc, argv); });
}
