// The built-in atlas: where the sprites lie, the colours the world depends on,
// where translucency is allowed, the animation pairs and the tile font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <ostream>
#include <set>
#include <utility>
#include <vector>

#include "atlas/Atlas.h"
#include "world/Sprites.h"

namespace {

struct Rgba {
  int r, g, b, a;
  bool operator==(const Rgba&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Rgba& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// A pixel of the atlas by column and stored row (top row first).
Rgba atlasAt(int32_t x, int32_t storedRow) {
  const size_t at = static_cast<size_t>((storedRow * AtlasWidth + x) * 4);
  return {atlasPixels[at], atlasPixels[at + 1], atlasPixels[at + 2], atlasPixels[at + 3]};
}

const SpriteRect& rectOf(int32_t sprite) { return spriteRects[static_cast<size_t>(sprite)]; }

// A pixel of a sprite as the world shows it: x from the sprite's left
// column, y up from its bottom row.
Rgba pixelOf(int32_t sprite, int32_t x, int32_t yFromBottom) {
  const SpriteRect& r = rectOf(sprite);
  return atlasAt(r.x + x, AtlasHeight - 1 - (r.y + yFromBottom));
}

bool translucent(const Rgba& c) { return c.a > 0 && c.a < 255; }

// The alpha values strictly between 0 and 255 that a sprite uses.
std::set<int> partialAlphas(int32_t sprite) {
  std::set<int> alphas;
  const SpriteRect& r = rectOf(sprite);
  for (int32_t y = 0; y < r.h; ++y)
    for (int32_t x = 0; x < r.w; ++x)
      if (const Rgba c = pixelOf(sprite, x, y); translucent(c)) alphas.insert(c.a);
  return alphas;
}

bool insideSomeRect(int32_t x, int32_t yFromBottom) {
  return std::any_of(spriteRects.begin(), spriteRects.end(), [&](const SpriteRect& r) {
    return x >= r.x && x < r.x + r.w && yFromBottom >= r.y && yFromBottom < r.y + r.h;
  });
}

constexpr int32_t FirstGlyph = 13;
constexpr int32_t LastGlyph = 37;  // the letters, then '!' (36) and '?' (37)
constexpr int32_t ExclamationSprite = 36;

TEST(AtlasLayout, RectanglesFitTheAtlasWithoutOverlapping) {
  for (int32_t i = 0; i < SpriteCount; ++i) {
    SCOPED_TRACE(i);
    const SpriteRect& a = rectOf(i);
    EXPECT_GT(a.w, 0);
    EXPECT_GT(a.h, 0);
    EXPECT_GE(a.x, 0);
    EXPECT_GE(a.y, 0);
    EXPECT_LE(a.x + a.w, AtlasWidth);
    EXPECT_LE(a.y + a.h, AtlasHeight);
    for (int32_t j = i + 1; j < SpriteCount; ++j) {
      const SpriteRect& b = rectOf(j);
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << "sprite " << i << " overlaps sprite " << j;
    }
  }
}

TEST(AtlasPixels, EverySpriteHasOpaqueInk) {
  for (int32_t i = 0; i < SpriteCount; ++i) {
    const SpriteRect& r = rectOf(i);
    bool inked = false;
    for (int32_t y = 0; y < r.h; ++y)
      for (int32_t x = 0; x < r.w; ++x) inked = inked || pixelOf(i, x, y).a == 255;
    EXPECT_TRUE(inked) << "sprite " << i;
  }
}

TEST(AtlasPixels, EverythingOutsideTheRectanglesIsClear) {
  for (int32_t y = 0; y < AtlasHeight; ++y) {
    for (int32_t x = 0; x < AtlasWidth; ++x) {
      if (insideSomeRect(x, y)) continue;
      EXPECT_EQ(atlasAt(x, AtlasHeight - 1 - y), (Rgba{0, 0, 0, 0})) << "at x " << x << ", y " << y;
    }
  }
}

// The world draws thousands of these cells; their colours are exact.
TEST(AtlasPixels, CellAndBarSpritesHaveTheirExactColours) {
  struct Case {
    int32_t sprite;
    int32_t yFromBottom;
    Rgba colour;
  };
  const Case cases[] = {
      {SnowSprite, 0, {236, 239, 255, 255}},      {SnowSprite + 1, 0, {216, 223, 255, 255}},
      {SnowSprite + 2, 0, {229, 233, 255, 255}},  {GroundSprite, 0, {255, 255, 255, 255}},
      {BarSegmentSprite, 0, {255, 144, 1, 255}},  {BarSegmentSprite, 1, {255, 208, 40, 255}},
      {BarSegmentSprite, 2, {255, 249, 99, 255}}, {BarSegmentSprite, 3, {255, 208, 40, 255}},
      {BarSegmentSprite, 4, {255, 144, 1, 255}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pixelOf(c.sprite, 0, c.yFromBottom), c.colour)
        << "sprite " << c.sprite << ", row " << c.yFromBottom;
  }
}

TEST(AtlasPixels, TranslucencyOnlyWhereItIsDrawnSoft) {
  const std::set<int> none;
  const std::set<int> mage{124, 164};  // glow, eyes
  const std::set<int> snowman{132};    // eyes
  for (int32_t i = 0; i < SpriteCount; ++i) {
    SCOPED_TRACE(i);
    const std::set<int> alphas = partialAlphas(i);
    if (i == 11 || i == 12) {
      EXPECT_FALSE(alphas.empty()) << "the sideways arrows have soft edges";
    } else if (i == BlackMageSprite || i == BlackMageSprite + 1) {
      EXPECT_EQ(alphas, mage);
    } else if (i == SnowmanSprite || i == SnowmanSprite + 1) {
      EXPECT_EQ(alphas, snowman);
    } else {
      EXPECT_EQ(alphas, none);
    }
  }
}

// The glow must be light blue and run down both sides; the eyes must be red.
TEST(AtlasPixels, TranslucentGlowIsBlueAndEyesAreRed) {
  for (const int32_t sprite : {BlackMageSprite, BlackMageSprite + 1, SnowmanSprite, SnowmanSprite + 1}) {
    SCOPED_TRACE(sprite);
    const SpriteRect& r = rectOf(sprite);
    bool glowLeft = false, glowRight = false;
    for (int32_t y = 0; y < r.h; ++y) {
      for (int32_t x = 0; x < r.w; ++x) {
        const Rgba c = pixelOf(sprite, x, y);
        if (!translucent(c)) continue;
        if (c.a == 124) {
          EXPECT_TRUE(c.b >= 200 && c.b > c.r && c.b >= c.g) << c;
          glowLeft = glowLeft || x == 0;
          glowRight = glowRight || x == r.w - 1;
        } else {
          EXPECT_TRUE(c.r >= 200 && c.r > 2 * c.g && c.r > 2 * c.b) << c;
        }
      }
    }
    const bool mage = sprite == BlackMageSprite || sprite == BlackMageSprite + 1;
    EXPECT_EQ(glowLeft && glowRight, mage);
  }
}

// Soft means anti-aliased outline: a translucent arrow pixel borders clear
// space or the rectangle's edge, never sits inside the solid shape.
TEST(AtlasPixels, ArrowSoftEdgesLieOnTheOutline) {
  for (const int32_t sprite : {11, 12}) {
    const SpriteRect& r = rectOf(sprite);
    for (int32_t y = 0; y < r.h; ++y) {
      for (int32_t x = 0; x < r.w; ++x) {
        if (!translucent(pixelOf(sprite, x, y))) continue;
        const auto clearAt = [&](int32_t nx, int32_t ny) {
          return nx < 0 || ny < 0 || nx >= r.w || ny >= r.h || pixelOf(sprite, nx, ny).a == 0;
        };
        EXPECT_TRUE(clearAt(x - 1, y) || clearAt(x + 1, y) || clearAt(x, y - 1) || clearAt(x, y + 1))
            << "sprite " << sprite << " at " << x << ", " << y;
      }
    }
  }
}

// The pad's cursor is drawn centred on the point it aims at: it has a middle
// pixel, clear so that the cell aimed at shows, with ink on every side.
TEST(AtlasPixels, PadCursorIsARingAroundAClearMiddle) {
  const SpriteRect& r = rectOf(PadCursorSprite);
  ASSERT_EQ(r.w % 2, 1) << "no middle column";
  ASSERT_EQ(r.h % 2, 1) << "no middle row";
  const int32_t x = r.w / 2;
  const int32_t y = r.h / 2;
  EXPECT_EQ(pixelOf(PadCursorSprite, x, y).a, 0) << "the middle hides the cell aimed at";
  for (const auto& [dx, dy] : {std::pair{-1, 0}, std::pair{1, 0}, std::pair{0, -1}, std::pair{0, 1}})
    EXPECT_EQ(pixelOf(PadCursorSprite, x + dx, y + dy).a, 255) << "no ink at " << dx << ", " << dy;
}

// Actors stand on their bottom row, so frames are compared bottom-aligned.
TEST(AtlasPixels, AnimationFramesVisiblyDiffer) {
  for (const int32_t first : {WizardSprite, BlackMageSprite, SnowmanSprite}) {
    const SpriteRect& a = rectOf(first);
    const SpriteRect& b = rectOf(first + 1);
    int differing = 0;
    for (int32_t y = 0; y < std::min(a.h, b.h); ++y)
      for (int32_t x = 0; x < std::min(a.w, b.w); ++x)
        differing += pixelOf(first, x, y) == pixelOf(first + 1, x, y) ? 0 : 1;
    EXPECT_GE(differing, 3) << "frames " << first << " and " << first + 1;
  }
}

TEST(AtlasPixels, RightHandPiecesMirrorTheLeftOnes) {
  const int32_t pairs[][2] = {{BarLeftSprite, BarRightSprite}, {11, 12}};
  for (const auto& [left, right] : pairs) {
    const SpriteRect& l = rectOf(left);
    ASSERT_EQ(l.w, rectOf(right).w);
    ASSERT_EQ(l.h, rectOf(right).h);
    for (int32_t y = 0; y < l.h; ++y)
      for (int32_t x = 0; x < l.w; ++x)
        EXPECT_EQ(pixelOf(right, x, y), pixelOf(left, l.w - 1 - x, y))
            << "sprites " << left << " and " << right << " at " << x << ", " << y;
  }
}

// Glyphs sit side by side in the tile font, so each is one ink, seven rows
// tall and without slack: every column and the top and bottom rows inked.
TEST(AtlasLetters, OneInkFillingEachRectangle) {
  const Rgba ink = pixelOf(FirstGlyph, 0, 0);
  EXPECT_EQ(ink.a, 255);
  for (int32_t g = FirstGlyph; g <= LastGlyph; ++g) {
    SCOPED_TRACE(g);
    const SpriteRect& r = rectOf(g);
    ASSERT_EQ(r.h, 7);
    std::vector<bool> columnInked(static_cast<size_t>(r.w), false);
    bool bottomInked = false, topInked = false;
    for (int32_t y = 0; y < r.h; ++y) {
      for (int32_t x = 0; x < r.w; ++x) {
        const Rgba c = pixelOf(g, x, y);
        if (c.a == 0) continue;
        EXPECT_EQ(c, ink) << "at " << x << ", " << y;
        columnInked[static_cast<size_t>(x)] = true;
        bottomInked = bottomInked || y == 0;
        topInked = topInked || y == r.h - 1;
      }
    }
    EXPECT_TRUE(bottomInked);
    EXPECT_TRUE(topInked);
    EXPECT_EQ(std::count(columnInked.begin(), columnInked.end(), false), 0);
  }
}

// A glyph pasted into the wrong slot would make one letter show twice.
TEST(AtlasLetters, NoTwoGlyphsAlike) {
  const auto shape = [](int32_t g) {
    std::vector<bool> bits;
    const SpriteRect& r = rectOf(g);
    for (int32_t y = 0; y < r.h; ++y)
      for (int32_t x = 0; x < r.w; ++x) bits.push_back(pixelOf(g, x, y).a != 0);
    return bits;
  };
  for (int32_t a = FirstGlyph; a <= LastGlyph; ++a) {
    for (int32_t b = a + 1; b <= LastGlyph; ++b) {
      if (rectOf(a).w != rectOf(b).w) continue;
      EXPECT_NE(shape(a), shape(b)) << "sprites " << a << " and " << b;
    }
  }
}

// The gap between the bar and the dot also shows the atlas is upright: it is
// the sixth row from the top, not the second.
TEST(AtlasLetters, ExclamationMarkIsABarOverADot) {
  ASSERT_EQ(rectOf(ExclamationSprite).w, 1);
  for (int32_t y = 0; y < 7; ++y) {
    EXPECT_EQ(pixelOf(ExclamationSprite, 0, y).a, y == 1 ? 0 : 255) << "row " << y << " from the bottom";
  }
}

}  // namespace
