// Text in the tile font: one blue capital per lowercase letter, drawn as
// decorations that neither block entities nor catch snow.
#pragma once

#include <array>
#include <cstdint>

struct World;

struct Glyph {
  int32_t sprite;   // sprite index
  int32_t advance;  // pen advance in cells: the glyph's width plus one
};

// Indexed by letter - 'a'. The letters q, x and y have no glyph: they show
// sprite 0 and do not move the pen.
extern const std::array<Glyph, 26> glyphTable;

// Appends the glyphs of `text` with the pen starting at column x on row y
// (the glyphs' bottom row). Lowercase letters, space, '?' and '!' are known;
// every other character is skipped without moving the pen.
void writeText(World& world, int32_t x, int32_t y, const char* text);

// How far writeText moves the pen over `text`.
int32_t textAdvance(const char* text);
