#include "atlas/Atlas.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

// constexpr so the art below can be checked against it while compiling.
// clang-format off
constexpr std::array<SpriteRect, SpriteCount> spriteRects{{
    {1, 1, 11, 14},   // 0 wizard, pose 1
    {13, 1, 11, 14},  // 1 wizard, pose 2
    {26, 1, 15, 18},  // 2 goal door
    {46, 2, 1, 1},    // 3 snow
    {46, 5, 1, 1},    // 4 snow glitter
    {46, 8, 1, 1},    // 5 snow glitter
    {43, 5, 1, 1},    // 6 ground, snowflake
    {49, 1, 5, 7},    // 7 status bar, left cap
    {55, 2, 1, 5},    // 8 status bar segment
    {58, 1, 5, 7},    // 9 status bar, right cap
    {1, 16, 7, 11},   // 10 arrow up
    {9, 24, 11, 7},   // 11 arrow left
    {9, 16, 11, 7},   // 12 arrow right
    {42, 11, 5, 7},   // 13 A
    {48, 11, 5, 7},   // 14 D
    {54, 11, 4, 7},   // 15 S
    {59, 11, 4, 7},   // 16 P
    {42, 19, 5, 7},   // 17 C
    {48, 19, 4, 7},   // 18 E
    {53, 19, 5, 7},   // 19 T
    {59, 19, 1, 7},   // 20 I
    {43, 27, 7, 7},   // 21 W
    {51, 27, 5, 7},   // 22 N
    {57, 27, 5, 7},   // 23 H
    {48, 35, 5, 7},   // 24 O
    {54, 35, 5, 7},   // 25 J
    {60, 35, 4, 7},   // 26 R
    {47, 43, 5, 7},   // 27 K
    {53, 43, 5, 7},   // 28 G
    {59, 43, 5, 7},   // 29 V
    {1, 54, 4, 7},    // 30 F
    {6, 54, 4, 7},    // 31 L
    {36, 20, 5, 7},   // 32 M
    {11, 54, 4, 7},   // 33 B
    {16, 54, 5, 7},   // 34 Z
    {47, 52, 5, 7},   // 35 U
    {61, 19, 1, 7},   // 36 !
    {43, 35, 4, 7},   // 37 ?
    {1, 31, 19, 22},  // 38 wind spell picture
    {21, 20, 11, 21}, // 39 snow spell picture
    {55, 51, 9, 13},  // 40 black mage, pose 1
    {33, 28, 9, 14},  // 41 black mage, pose 2
    {21, 43, 12, 16}, // 42 snowman, pose 1
    {34, 43, 12, 16}, // 43 snowman, pose 2
    {22, 59, 5, 5},   // 44 the gamepad's cursor
}};
// clang-format on

// The art. Every sprite is a grid of characters, one string per row with the
// sprite's top row first, one character per pixel; each family of sprites has
// its own small palette, and '.' is always transparent. The grids are checked
// against the rectangles above and packed into atlasPixels while compiling, so
// a grid of the wrong size or an unknown character stops the build.
//
// Everything is drawn for the dark-blue sky (SkyColour) with white ground and
// pale snow next to it: light comes from the upper left, each material has two
// or three tones, and dark outlines sit only where a shape would otherwise
// melt into the sky or the snow.

namespace {

struct Rgba {
  uint8_t r, g, b, a;
};

struct Ink {
  char key;
  Rgba colour;
};

using AtlasBytes = std::array<uint8_t, AtlasWidth * AtlasHeight * 4>;
using Palette = std::span<const Ink>;
using Grid = std::span<const std::string_view>;

constexpr Rgba Clear{0, 0, 0, 0};

// clang-format off
// ----------------------------------------------------------------- the cells
// One flat colour each: every snow, ground and snowflake cell on screen is
// one of these pixels, so together they set the look of the whole world.
constexpr Ink cellInks[] = {
    {'s', {236, 239, 255, 255}},  // snow
    {'1', {216, 223, 255, 255}},  // snow glitter, first shade
    {'2', {229, 233, 255, 255}},  // snow glitter, second shade
    {'#', {255, 255, 255, 255}},  // ground and snowflakes
};
constexpr std::string_view snowCell[] = {"s"};
constexpr std::string_view glitterCell1[] = {"1"};
constexpr std::string_view glitterCell2[] = {"2"};
constexpr std::string_view groundCell[] = {"#"};

// ---------------------------------------------------------------- the wizard
// Grey robe and hood, blue eyes, a white beard; the staff is on the picture's
// left, outside the body's collision box (the box is the right seven columns).

constexpr Ink wizardInks[] = {
    {'o', {44, 46, 66, 255}},     // outline
    {'W', {204, 207, 220, 255}},  // robe, lit
    {'w', {152, 156, 176, 255}},  // robe
    {'v', {102, 106, 128, 255}},  // robe, shadow
    {'s', {250, 220, 196, 255}},  // skin
    {'z', {214, 170, 150, 255}},  // skin, shadow
    {'e', {70, 160, 255, 255}},   // eyes
    {'B', {255, 255, 255, 255}},  // beard
    {'b', {200, 208, 232, 255}},  // beard, shadow
    {'T', {184, 124, 66, 255}},   // staff, lit
    {'t', {116, 72, 38, 255}},    // staff, shadow
    {'G', {126, 226, 104, 255}},  // band on the staff, lit
    {'g', {52, 150, 62, 255}},    // band on the staff, shadow
    {'f', {74, 56, 50, 255}},     // boots
};

constexpr std::string_view wizardStep1[] = {
    ".Tt......v.",
    "tT......Wvo",
    ".G.....WWvo",
    ".g....Wwwwv",
    ".T...WWwwwv",
    ".T..Wwvvvwv",
    ".T..Wsesezv",
    ".ssWwsBBBzv",
    ".T.wwBBBBbv",
    ".t..wWBBbwv",
    ".t..wvvbvvv",
    ".t..wWwwwvv",
    ".t..wWwwwvv",
    ".t..ff...ff",
};

constexpr std::string_view wizardStep2[] = {
    ".Tt......v.",
    "tT......Wvo",
    ".G.....WWvo",
    ".g....Wwwwv",
    ".T...WWwwwv",
    ".T..Wwvvvwv",
    ".T..Wsesezv",
    ".T.WwsBBBzv",
    ".sswwBBBBbv",
    ".t..wWBBbwv",
    ".t..wvvbvvv",
    ".t..wWwwwvv",
    ".t..wWwwwv.",
    ".t....fff..",
};

// ------------------------------------------------------------------ the door
// A wooden double door in a stone arch, lit from the upper left.

constexpr Ink doorInks[] = {
    {'R', {182, 184, 198, 255}},  // stone, lit
    {'r', {136, 138, 154, 255}},  // stone
    {'q', {92, 94, 110, 255}},    // stone, shadow
    {'m', {58, 60, 74, 255}},     // mortar
    {'D', {186, 124, 66, 255}},   // wood, lit
    {'d', {142, 90, 48, 255}},    // wood
    {'x', {98, 60, 32, 255}},     // wood, shadow; the gap between the leaves
    {'X', {70, 42, 22, 255}},     // cross-beam
    {'h', {60, 62, 72, 255}},     // hinges
    {'H', {112, 114, 128, 255}},  // hinges, lit
};

constexpr std::string_view door[] = {
    "....RRRmRRr....",
    "..RRrmRRRmrrq..",
    ".RrrmxxXxxmrqq.",
    "RrmdxDdXDdxDmqq",
    "RRDdxDdXDdxDdRr",
    "mmDdxDdXDdxDdmm",
    "RRHhxDdXDdxHhRr",
    "RrDdxDdXDdxDdrq",
    "rqDdxDdXDdxDdqq",
    "mmDdxDdXDdxDdmm",
    "RRXXXXXXXXXXXRr",
    "RrDdxDdXDdxDdrq",
    "rqDdxDhXhdxDdqq",
    "mmDdxDdXDdxDdmm",
    "RRHhxDdXDdxHhRr",
    "RrDdxDdXDdxDdrq",
    "rqDdxDdXDdxDdqq",
    "qqxxxxxXxxxxxqq",
};

// ---------------------------------------------------------- the health bar
// Two end caps, pointed outwards, around a row of one-pixel segments whose
// colours are fixed: a warm gradient, brightest in the middle.

constexpr Ink barInks[] = {
    {'o', {40, 42, 60, 255}},     // outline
    {'W', {222, 224, 234, 255}},  // metal, lit
    {'w', {162, 166, 182, 255}},  // metal
    {'v', {106, 110, 128, 255}},  // metal, shadow
    {'1', {255, 144, 1, 255}},    // segment, edges
    {'2', {255, 208, 40, 255}},   // segment, between
    {'3', {255, 249, 99, 255}},   // segment, middle
};

constexpr std::string_view barLeftCap[] = {
    "...oo",
    "..oWW",
    ".oWww",
    "oWwwv",
    ".owvv",
    "..ovv",
    "...oo",
};

constexpr std::string_view barSegment[] = {
    "1",
    "2",
    "3",
    "2",
    "1",
};

// --------------------------------------------------------------- the arrows
// Grey, light at the point and darker towards the tail. The sideways arrows
// have soft, partly transparent edges; the right arrow is the left one
// mirrored.

constexpr Ink arrowInks[] = {
    {'L', {224, 228, 240, 255}},  // point
    {'l', {186, 190, 206, 255}},  // point, shadow
    {'m', {142, 146, 166, 255}},  // shaft
    {'d', {98, 102, 124, 255}},   // tail
    {'1', {224, 228, 240, 80}},   // soft edge of the point
    {'2', {224, 228, 240, 168}},  //
    {'3', {142, 146, 166, 80}},   // soft edge of the shaft
    {'5', {98, 102, 124, 80}},    // soft edge of the tail
    {'6', {98, 102, 124, 168}},   //
};

constexpr std::string_view arrowUp[] = {
    "...L...",
    "..LLl..",
    ".LLLll.",
    "LLLLlll",
    "..Lmm..",
    "..mmm..",
    "..mmd..",
    "..mmd..",
    "..mdd..",
    "..ddd..",
    "...d...",
};

constexpr std::string_view arrowLeft[] = {
    "...12......",
    "..2Ll333355",
    ".2LLlmmmmd6",
    "2LLLlmmmmdd",
    ".2Llmmmmmd6",
    "..2ll333355",
    "...12......",
};

// -------------------------------------------------------------- the letters
// The tile font: capitals seven pixels tall, each exactly as wide as its
// rectangle, in one bright blue that reads on the dark sky.

constexpr Ink letterInks[] = {
    {'#', {84, 156, 255, 255}},
};

constexpr std::string_view letterA[] = {
    ".###.",
    "#...#",
    "#...#",
    "#####",
    "#...#",
    "#...#",
    "#...#",
};

constexpr std::string_view letterD[] = {
    "####.",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "####.",
};

constexpr std::string_view letterS[] = {
    ".###",
    "#...",
    "#...",
    ".##.",
    "...#",
    "...#",
    "###.",
};

constexpr std::string_view letterP[] = {
    "###.",
    "#..#",
    "#..#",
    "###.",
    "#...",
    "#...",
    "#...",
};

constexpr std::string_view letterC[] = {
    ".###.",
    "#...#",
    "#....",
    "#....",
    "#....",
    "#...#",
    ".###.",
};

constexpr std::string_view letterE[] = {
    "####",
    "#...",
    "#...",
    "###.",
    "#...",
    "#...",
    "####",
};

constexpr std::string_view letterT[] = {
    "#####",
    "..#..",
    "..#..",
    "..#..",
    "..#..",
    "..#..",
    "..#..",
};

constexpr std::string_view letterI[] = {
    "#",
    "#",
    "#",
    "#",
    "#",
    "#",
    "#",
};

constexpr std::string_view letterW[] = {
    "#.....#",
    "#.....#",
    "#.....#",
    "#..#..#",
    "#..#..#",
    "#.#.#.#",
    ".#...#.",
};

constexpr std::string_view letterN[] = {
    "#...#",
    "##..#",
    "##..#",
    "#.#.#",
    "#..##",
    "#..##",
    "#...#",
};

constexpr std::string_view letterH[] = {
    "#...#",
    "#...#",
    "#...#",
    "#####",
    "#...#",
    "#...#",
    "#...#",
};

constexpr std::string_view letterO[] = {
    ".###.",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    ".###.",
};

constexpr std::string_view letterJ[] = {
    "..###",
    "....#",
    "....#",
    "....#",
    "....#",
    "#...#",
    ".###.",
};

constexpr std::string_view letterR[] = {
    "###.",
    "#..#",
    "#..#",
    "###.",
    "#.#.",
    "#..#",
    "#..#",
};

constexpr std::string_view letterK[] = {
    "#...#",
    "#..#.",
    "#.#..",
    "##...",
    "#.#..",
    "#..#.",
    "#...#",
};

constexpr std::string_view letterG[] = {
    ".###.",
    "#...#",
    "#....",
    "#.###",
    "#...#",
    "#...#",
    ".###.",
};

constexpr std::string_view letterV[] = {
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    ".#.#.",
    "..#..",
};

constexpr std::string_view letterF[] = {
    "####",
    "#...",
    "#...",
    "###.",
    "#...",
    "#...",
    "#...",
};

constexpr std::string_view letterL[] = {
    "#...",
    "#...",
    "#...",
    "#...",
    "#...",
    "#...",
    "####",
};

constexpr std::string_view letterM[] = {
    "#...#",
    "##.##",
    "#.#.#",
    "#.#.#",
    "#...#",
    "#...#",
    "#...#",
};

constexpr std::string_view letterB[] = {
    "###.",
    "#..#",
    "#..#",
    "###.",
    "#..#",
    "#..#",
    "###.",
};

constexpr std::string_view letterZ[] = {
    "#####",
    "....#",
    "...#.",
    "..#..",
    ".#...",
    "#....",
    "#####",
};

constexpr std::string_view letterU[] = {
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    "#...#",
    ".###.",
};

constexpr std::string_view exclamation[] = {
    "#",
    "#",
    "#",
    "#",
    "#",
    ".",
    "#",
};

constexpr std::string_view question[] = {
    ".##.",
    "#..#",
    "...#",
    "..#.",
    ".#..",
    "....",
    ".#..",
};

// ------------------------------------------------------ the spell pictures
// How to cast, drawn with mice: a red button is the one to hold.

constexpr Ink spellInks[] = {
    {'W', {255, 255, 255, 255}},  // mouse; snow
    {'w', {196, 204, 226, 255}},  // mouse, shadow
    {'o', {112, 118, 144, 255}},  // mouse, outline and button split
    {'R', {240, 58, 58, 255}},    // the button to press
    {'r', {168, 30, 42, 255}},    // the button to press, shadow
    {'g', {140, 144, 164, 255}},  // ring and drag path
    {'L', {208, 212, 228, 255}},  // chevrons
    {'p', {176, 180, 198, 255}},  // pointer
    {'S', {236, 239, 255, 255}},  // swirl of snow, lit
    {'s', {190, 206, 255, 255}},  // swirl of snow
    {'i', {140, 164, 232, 255}},  // swirl of snow, shadow
};

constexpr std::string_view windSpell[] = {
    "...................",
    "..W.........W......",
    "..............p....",
    "......W......gpp...",
    "...........gg.ppp..",
    "..........g...pppp.",
    ".........g....pp...",
    "..W.....g..LL...p..",
    "........g...L......",
    ".......g.......o...",
    ".......g.LL...RoW..",
    ".....ggg..L..RRoWW.",
    "..W..g.g.....rrowW.",
    ".....ggg.....WWWWw.",
    "..o..........wWWWw.",
    ".RoW..........www..",
    "RRoWW..............",
    "rrowW......W.......",
    "WWWWw..............",
    "wWWWw.......W...W..",
    ".www...............",
    "........W..........",
};

constexpr std::string_view snowSpell[] = {
    "...isSSs...",
    ".isS....Si.",
    ".S..iSS..S.",
    "S..S...s.s.",
    "S.s..S.S.S.",
    "s.S..SS..s.",
    ".s.S....s..",
    "..i.sSSs...",
    "...........",
    "..W....W...",
    ".ggg.......",
    ".g.g..W....",
    ".ggg.......",
    "...W....o..",
    ".......WoR.",
    "W.....WWoRR",
    "......Wworr",
    "......WWWWw",
    "......wWWWw",
    ".......www.",
    "...........",
};

// ---------------------------------------------------------- the black mage
// Black hat and robe against the dark sky, so a translucent light-blue glow
// runs down both sides to keep the outline readable; the red eyes glow too.

constexpr Ink mageInks[] = {
    {'k', {14, 14, 22, 255}},     // robe and hat
    {'n', {32, 32, 48, 255}},     // robe, folds
    {'K', {62, 62, 88, 255}},     // robe and hat, lit
    {'F', {244, 244, 252, 255}},  // face and beard
    {'f', {190, 196, 218, 255}},  // face and beard, shadow
    {'r', {255, 40, 40, 164}},    // eyes
    {'Y', {200, 202, 214, 255}},  // belt, lit
    {'y', {142, 144, 160, 255}},  // belt
    {'h', {240, 216, 200, 255}},  // hands
    {'g', {150, 206, 255, 124}},  // glow
};

constexpr std::string_view blackMage1[] = {
    "....K....",
    "...gKg...",
    "...Kkk...",
    "..gKkkg..",
    "..KKkkk..",
    "gKKKkkkkg",
    "gkFrFrFkg",
    "gkfFFFfkg",
    "gKkFFfkng",
    "ghYyFyyhg",
    "gKkknkkng",
    "gKkknkkng",
    "gKKknkkng",
};

constexpr std::string_view blackMage2[] = {
    "....K....",
    "...gKg...",
    "...Kkg...",
    "..gKkkg..",
    "..gKkkk..",
    "..KKkkkg.",
    "gKKKkkkkg",
    "gkFrFrFkg",
    "hkfFFFfkh",
    "gKkFFfkng",
    "gKYyFyyng",
    "gKkknkkng",
    "gKkknkkng",
    "gKk.n.kng",
};

// ------------------------------------------------------------ the snowman
// Three balls of snow shaded towards the lower right so the snowman stays
// round next to white ground; coal buttons and mouth, twig arms and hair.

constexpr Ink snowmanInks[] = {
    {'W', {255, 255, 255, 255}},  // snow, lit
    {'w', {212, 224, 248, 255}},  // snow
    {'v', {154, 170, 214, 255}},  // snow, shadow
    {'V', {120, 136, 188, 255}},  // snow, deep shadow
    {'e', {255, 60, 60, 132}},    // eyes
    {'c', {22, 22, 30, 255}},     // coal
    {'T', {160, 104, 56, 255}},   // twigs, lit
    {'t', {104, 64, 34, 255}},    // twigs
};

constexpr std::string_view snowman1[] = {
    "....t...t...",
    ".....t.tT...",
    ".......t....",
    "......WWW...",
    ".....WeWev..",
    ".....WWWwv..",
    ".....wcccV..",
    "......vvv...",
    "t....WWWwv.T",
    ".tT.WWWcwwtt",
    "...tWWWwwwv.",
    ".....wWcwv..",
    "....WWWWwwv.",
    "...WWWWcwwvv",
    "...WWWWwwwvv",
    "....wwwwvvv.",
};

constexpr std::string_view snowman2[] = {
    "....t...t...",
    ".....t.tT...",
    ".......t....",
    "......WWW...",
    ".....WeWev..",
    ".....WWWwv..",
    ".....wcccV..",
    "......vvv...",
    ".....WWWwv..",
    "....WWWcwwv.",
    "...tWWWwwwtt",
    ".tT..wWcwv.T",
    "t...WWWWwwv.",
    "...WWWWcwwvv",
    "...WWWWwwwvv",
    "....wwwwvvv.",
};

// ------------------------------------------------------- the pad's cursor
// Drawn where the system's pointer cannot follow the right stick: a ring of
// the health bar's yellow around a clear middle, so the cell aimed at shows
// through, with a dark rim that keeps it apart from white snow.

constexpr Ink padCursorInks[] = {
    {'o', {40, 42, 60, 255}},    // rim
    {'Y', {255, 208, 40, 255}},  // ring
};

constexpr std::string_view padCursor[] = {
    "..o..",
    ".oYo.",
    "oY.Yo",
    ".oYo.",
    "..o..",
};
// clang-format on

// ------------------------------------------------------------- the packer

struct Art {
  int32_t sprite;
  Grid rows;
  Palette inks;
  bool mirrored = false;  // drawn right to left: the other of a pair
};

// clang-format off
constexpr Art artTable[] = {
    {0, wizardStep1, wizardInks},
    {1, wizardStep2, wizardInks},
    {2, door, doorInks},
    {3, snowCell, cellInks},
    {4, glitterCell1, cellInks},
    {5, glitterCell2, cellInks},
    {6, groundCell, cellInks},
    {7, barLeftCap, barInks},
    {8, barSegment, barInks},
    {9, barLeftCap, barInks, true},  // health bar, right cap: the left one mirrored
    {10, arrowUp, arrowInks},
    {11, arrowLeft, arrowInks},
    {12, arrowLeft, arrowInks, true},  // arrow right: the left one mirrored
    {13, letterA, letterInks},
    {14, letterD, letterInks},
    {15, letterS, letterInks},
    {16, letterP, letterInks},
    {17, letterC, letterInks},
    {18, letterE, letterInks},
    {19, letterT, letterInks},
    {20, letterI, letterInks},
    {21, letterW, letterInks},
    {22, letterN, letterInks},
    {23, letterH, letterInks},
    {24, letterO, letterInks},
    {25, letterJ, letterInks},
    {26, letterR, letterInks},
    {27, letterK, letterInks},
    {28, letterG, letterInks},
    {29, letterV, letterInks},
    {30, letterF, letterInks},
    {31, letterL, letterInks},
    {32, letterM, letterInks},
    {33, letterB, letterInks},
    {34, letterZ, letterInks},
    {35, letterU, letterInks},
    {36, exclamation, letterInks},
    {37, question, letterInks},
    {38, windSpell, spellInks},
    {39, snowSpell, spellInks},
    {40, blackMage1, mageInks},
    {41, blackMage2, mageInks},
    {42, snowman1, snowmanInks},
    {43, snowman2, snowmanInks},
    {44, padCursor, padCursorInks},
};
// clang-format on

constexpr bool knows(Palette inks, char key) {
  if (key == '.') return true;
  for (const Ink& ink : inks) {
    if (ink.key == key) return true;
  }
  return false;
}

constexpr Rgba colourOf(Palette inks, char key) {
  for (const Ink& ink : inks) {
    if (ink.key == key) return ink.colour;
  }
  return Clear;
}

// A grid fits when it is exactly its rectangle's size and every character
// in it is '.' or a key of its palette.
constexpr bool fits(const Art& art) {
  const SpriteRect& rect = spriteRects[static_cast<size_t>(art.sprite)];
  if (art.rows.size() != static_cast<size_t>(rect.h)) return false;
  for (std::string_view row : art.rows) {
    if (row.size() != static_cast<size_t>(rect.w)) return false;
    for (char key : row) {
      if (!knows(art.inks, key)) return false;
    }
  }
  return true;
}

// Checks each entry on its own so a failing build names the sprite.
template <size_t Entry>
constexpr bool entryFits() {
  static_assert(artTable[Entry].sprite == static_cast<int32_t>(Entry), "artTable is in sprite order");
  static_assert(fits(artTable[Entry]), "the grid must match its rectangle and use only its palette");
  return true;
}

template <size_t... Entries>
constexpr bool allFit(std::index_sequence<Entries...>) {
  return (entryFits<Entries>() && ...);
}
static_assert(std::size(artTable) == SpriteCount, "every sprite has exactly one grid");
static_assert(allFit(std::make_index_sequence<SpriteCount>{}));

constexpr AtlasBytes pack() {
  AtlasBytes pixels{};
  for (const Art& art : artTable) {
    const SpriteRect& rect = spriteRects[static_cast<size_t>(art.sprite)];
    // The grid's first row is the sprite's top, which is also the first of
    // its rows in storage.
    const int32_t topRow = AtlasHeight - rect.y - rect.h;
    for (int32_t row = 0; row < rect.h; ++row) {
      const std::string_view keys = art.rows[static_cast<size_t>(row)];
      for (int32_t col = 0; col < rect.w; ++col) {
        const int32_t from = art.mirrored ? rect.w - 1 - col : col;
        const Rgba c = colourOf(art.inks, keys[static_cast<size_t>(from)]);
        const size_t at = static_cast<size_t>(((topRow + row) * AtlasWidth + rect.x + col) * 4);
        pixels[at] = c.r;
        pixels[at + 1] = c.g;
        pixels[at + 2] = c.b;
        pixels[at + 3] = c.a;
      }
    }
  }
  return pixels;
}

}  // namespace

constexpr AtlasBytes atlasPixels = pack();

std::unique_ptr<SpriteRect[]> copySpriteRects() {
  auto rects = std::make_unique<SpriteRect[]>(SpriteCount);
  std::copy(spriteRects.begin(), spriteRects.end(), rects.get());
  return rects;
}
