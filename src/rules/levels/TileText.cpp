#include "levels/TileText.h"

#include "world/World.h"

const std::array<Glyph, 26> glyphTable{{
    {13, 6}, {33, 5}, {17, 6}, {14, 6}, {18, 5}, {30, 5}, {28, 6},  // a b c d e f g
    {23, 6}, {20, 2}, {25, 6}, {27, 6}, {31, 5}, {32, 6}, {22, 6},  // h i j k l m n
    {24, 6}, {16, 5}, {0, 0},  {26, 5}, {15, 5}, {19, 6}, {35, 6},  // o p q r s t u
    {29, 6}, {21, 8}, {0, 0},  {0, 0},  {34, 6},                    // v w x y z
}};

namespace {

constexpr int32_t SpaceAdvance = 5;
constexpr Glyph QuestionMark{37, 5};
constexpr Glyph ExclamationMark{36, 2};

// The glyph of a character, with whether it draws anything; a space only
// advances and unknown characters do neither.
struct Pen {
  bool draws;
  Glyph glyph;
};

Pen penFor(char c) {
  if (c == ' ') return {false, {0, SpaceAdvance}};
  if (c == '?') return {true, QuestionMark};
  if (c == '!') return {true, ExclamationMark};
  if (c >= 'a' && c <= 'z') return {true, glyphTable[static_cast<size_t>(c - 'a')]};
  return {false, {0, 0}};
}

}  // namespace

void writeText(World& world, int32_t x, int32_t y, const char* text) {
  int32_t pen = x;
  for (const char* c = text; *c != '\0'; ++c) {
    const Pen p = penFor(*c);
    if (p.draws) world.decorations.push_back({pen, y, p.glyph.sprite});
    pen += p.glyph.advance;
  }
}

int32_t textAdvance(const char* text) {
  int32_t advance = 0;
  for (const char* c = text; *c != '\0'; ++c) advance += penFor(*c).glyph.advance;
  return advance;
}
