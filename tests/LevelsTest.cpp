// Every level, cell for cell where it matters: the counts of each kind of
// cell, the decorations and entities, and the figures that go wrong when a
// builder draws its random numbers in another order.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <ostream>
#include <string>
#include <typeinfo>
#include <vector>

#include "Support.h"
#include "levels/Levels.h"
#include "random/Random.h"

namespace {

// The random source as it is at process start.
class LevelTest : public ::testing::Test {
 protected:
  // Levels 0, 4 and 10 draw from whatever state they find, so without this reset their figures
  // would depend on which tests ran before.
  void SetUp() override { randomState = InitialRandomSeed; }
};

// The expected figures of one built level. The entity kinds are listed in the order in which the
// world holds them.
struct LevelCounts {
  int32_t level;
  int32_t ground, snow, goal;
  size_t decorations, snowflakes;
  std::vector<std::string> entities;
  Vec2 start;
  bool hideStatusBar;
};

// GoogleTest finds this overload through the namespace of LevelCounts and prints the level number
// when a case fails, so it has to stay in the same namespace as the struct.
void PrintTo(const LevelCounts& c, std::ostream* os) { *os << "level " << c.level; }

class LevelContent : public ::testing::TestWithParam<LevelCounts> {};

TEST_P(LevelContent, HasItsCellsDecorationsAndEntities) {
  // This suite does not derive from LevelTest, so it has to restore the seed itself.
  randomState = InitialRandomSeed;
  const LevelCounts& c = GetParam();
  const auto world = buildWorld(c.level);
  EXPECT_EQ(countCells(*world, CellType::Ground), c.ground);
  EXPECT_EQ(countCells(*world, CellType::Snow), c.snow);
  EXPECT_EQ(countCells(*world, CellType::Goal), c.goal);
  // Building leaves no cell Occupied, not even in the levels that come with entities.
  EXPECT_EQ(countCells(*world, CellType::Occupied), 0);
  EXPECT_EQ(world->decorations.size(), c.decorations);
  EXPECT_EQ(world->snowflakes.size(), c.snowflakes);
  std::vector<std::string> kinds;
  for (const auto& e : world->entities) kinds.push_back(kindName(e->kind));
  EXPECT_EQ(kinds, c.entities);
  EXPECT_EQ(world->startPosition.x, c.start.x);
  EXPECT_EQ(world->startPosition.y, c.start.y);
  EXPECT_EQ(world->hideStatusBar, c.hideStatusBar);
  EXPECT_FALSE(world->goalReached);
  // Every Snow and Ground cell carries its decoration.
  std::vector<bool> decorated(WorldWidth * WorldHeight, false);
  for (const Decoration& d : world->decorations) {
    // The position is checked before it becomes an index, because one outside the grid would write
    // to a wrong element or past the end. Only sprites 3 and 6 count, so a door or a letter does
    // not pass for a cell's picture.
    if ((d.sprite == 3 || d.sprite == 6) && insideGrid(d.x, d.y)) decorated[d.x * WorldHeight + d.y] = true;
  }
  for (int32_t x = 0; x < WorldWidth; ++x)
    for (int32_t y = 0; y < WorldHeight; ++y) {
      const CellType t = world->cell(x, y);
      // Only this direction is checked. The reverse need not hold: a cell turned into Goal keeps
      // the decoration it had as ground.
      if (t == CellType::Snow || t == CellType::Ground) {
        EXPECT_TRUE(decorated[x * WorldHeight + y]) << x << "," << y;
      }
    }
}

const std::vector<std::string> none;
// The columns of figures explain each other. Level 3 has 7234 Ground and 4 Snow cells, three more
// whose ground became Goal, and one door: 7242 decorations. Level 9 has 3885 Ground cells and
// seven glyphs, 3892, and no door. Levels 7 and 8 have fewer than six Goal cells because solid
// cells placed later cover part of the trigger.
INSTANTIATE_TEST_SUITE_P(
    AllLevels, LevelContent,
    ::testing::Values(
        LevelCounts{0, 66, 102, 6, 193, 50, none, {209, 21}, true},
        LevelCounts{1, 1531, 0, 6, 1532, 100, none, {10, 7}, false},
        LevelCounts{2, 586, 12, 6, 599, 300, none, {10, 36}, false},
        LevelCounts{3, 7234, 4, 6, 7242, 300, none, {100, 30}, false},
        LevelCounts{4, 66, 102, 6, 180, 50, none, {209, 21}, true},
        LevelCounts{5, 1026, 2684, 6, 3711, 200, none, {10, 36}, false},
        LevelCounts{6, 1572, 450, 6, 2023, 200, {"snowman"}, {10, 36}, false},
        LevelCounts{7, 1574, 30, 5, 1605, 300, {"snowman", "snowman", "snowman"}, {5, 110}, false},
        LevelCounts{8, 1225, 52, 3, 1278, 100, {"snowman", "snowman", "blackmage"}, {5, 60}, false},
        LevelCounts{9, 3885, 0, 1, 3892, 500, none, {13, 21}, false},
        LevelCounts{10, 0, 28, 0, 160, 10, none, {118, 9}, true}),
    [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// The rows of column x that hold Snow or Ground, as {lowest, highest}, or
// {-1, -1} for an empty column.
std::pair<int32_t, int32_t> solidRows(const World& world, int32_t x) {
  int32_t lo = -1, hi = -1;
  for (int32_t y = 0; y < WorldHeight; ++y) {
    const CellType t = world.cell(x, y);
    // Goal cells are passed over like empty ones, so a goal standing on the ground does not raise
    // the column's top. A gap between two solid parts does not show in the result either.
    if (t != CellType::Snow && t != CellType::Ground) continue;
    if (lo < 0) lo = y;
    hi = y;
  }
  return {lo, hi};
}

// The lowest solid row of each column from x0 on.
std::vector<int32_t> undersides(const World& world, int32_t x0, size_t count) {
  std::vector<int32_t> rows;
  // An empty column gives -1 here, which cannot be mistaken for a row.
  for (size_t i = 0; i < count; ++i) rows.push_back(solidRows(world, x0 + static_cast<int32_t>(i)).first);
  return rows;
}

// The number of solid rows of each column from x0 on.
std::vector<int32_t> heights(const World& world, int32_t x0, size_t count) {
  std::vector<int32_t> out;
  for (size_t i = 0; i < count; ++i) {
    const auto [lo, hi] = solidRows(world, x0 + static_cast<int32_t>(i));
    // Counts from the lowest to the highest solid row, gaps included, so it is a true count only
    // for unbroken columns. Rows 0 to 3 give 4. Without the special case an empty column would
    // give -1 - -1 + 1 = 1.
    out.push_back(lo < 0 ? 0 : hi - lo + 1);
  }
  return out;
}

// The extent of the solid cells in columns x0..x1: {lowest row, highest row}.
std::pair<int32_t, int32_t> rowSpan(const World& world, int32_t x0, int32_t x1) {
  // These starting values lie outside the grid on the far side, so the first solid column replaces
  // both. If no column is solid they come back unchanged, as {WorldHeight, -1}.
  int32_t lo = WorldHeight, hi = -1;
  for (int32_t x = x0; x <= x1; ++x) {
    const auto [l, h] = solidRows(world, x);
    // The -1 of an empty column would otherwise win the minimum.
    if (l < 0) continue;
    lo = std::min(lo, l);
    hi = std::max(hi, h);
  }
  return {lo, hi};
}

bool sameDecoration(const Decoration& d, int32_t x, int32_t y, int32_t sprite) {
  return d.x == x && d.y == y && d.sprite == sprite;
}

std::vector<IVec2> goalCells(const World& world) {
  std::vector<IVec2> cells;
  for (int32_t x = 0; x < WorldWidth; ++x)
    for (int32_t y = 0; y < WorldHeight; ++y)
      if (world.cell(x, y) == CellType::Goal) cells.push_back({x, y});
  return cells;
}

uint64_t stateAfterDraws(uint64_t state, int draws) {
  randomState = state;
  for (int i = 0; i < draws; ++i) nextRandom();
  return randomState;
}

TEST_F(LevelTest, IndexIsTakenModuloEleven) {
  // 11 and 22 wrap to level 0, 15 to 15 - 11 = 4 and 21 to 10. The number of decorations
  // identifies the level, as no two levels in the table above share one.
  const struct {
    int32_t index;
    size_t decorations;
  } cases[] = {{11, 193}, {15, 180}, {21, 160}, {22, 193}};
  for (const auto& c : cases) {
    const auto world = buildWorld(c.index);
    EXPECT_EQ(world->decorations.size(), c.decorations) << "index " << c.index;
  }
}

TEST_F(LevelTest, TutorialsShareTheBoxAndDrawOnlyTheirSnowfall) {
  for (int32_t level : {0, 4}) {
    randomState = InitialRandomSeed;
    const auto world = buildWorld(level);
    EXPECT_EQ(randomState, stateAfterDraws(InitialRandomSeed, 100)) << "level " << level;
    const auto& d = world->decorations;
    EXPECT_TRUE(sameDecoration(d[0], 207, 18, 6));
    EXPECT_TRUE(sameDecoration(d[1], 207, 19, 6));
    EXPECT_TRUE(sameDecoration(d[2], 207, 38, 3));
    EXPECT_TRUE(sameDecoration(d[3], 207, 39, 3));
    // The door is the last decoration. Its trigger is centred seven columns to the right, 222 + 7
    // = 229, which gives the columns 228 to 230 checked below.
    EXPECT_TRUE(sameDecoration(d.back(), 222, 20, 2));
    const std::vector<IVec2> goals = goalCells(*world);
    ASSERT_EQ(goals.size(), 6u);
    for (const IVec2& g : goals) {
      EXPECT_TRUE(g.x >= 228 && g.x <= 230 && (g.y == 20 || g.y == 21)) << g.x << "," << g.y;
    }
  }
}

TEST_F(LevelTest, FirstTutorialAfterStartHasItsFirstFlakeAtRest) {
  const auto world = buildWorld(0);
  const Snowflake& f = world->snowflakes[0];
  // The level does not seed itself and draws nothing before its snow, so this flake takes the
  // first two draws from the start seed: about 0.28707 * 140 = 40.190 for the height, then 0.54227
  // * 250 = 135.566 for the column.
  EXPECT_EQ(f.position.x, 4548847.0f / 8388592.0f * 250.0f);
  EXPECT_EQ(f.position.y, 2408103.0f / 8388592.0f * 140.0f);
  EXPECT_NEAR(f.position.x, 135.566f, 1e-3);
  EXPECT_NEAR(f.position.y, 40.190f, 1e-3);
  EXPECT_EQ(f.velocity.x, 0.0f);
  EXPECT_EQ(f.velocity.y, 0.0f);
}

TEST_F(LevelTest, FirstTutorialWritesItsWordsBesideThePictures) {
  const auto world = buildWorld(0);
  std::map<int32_t, std::vector<Decoration>> rows;  // the glyphs of each text row
  // Sprites 13 to 37 are the glyphs, which leaves out cells, doors and the other pictures.
  // Grouping by y keeps the glyphs of a row in the order they were written.
  for (const Decoration& d : world->decorations)
    if (d.sprite >= 13 && d.sprite <= 37) rows[d.y].push_back(d);
  ASSERT_EQ(rows.size(), 4u);
  // Spaces move the pen but add no decoration, so ten characters give eight glyphs.
  EXPECT_EQ(rows[42].size(), 8u);  // "space or w"
  EXPECT_TRUE(sameDecoration(rows[42].front(), 88, 42, 15));
  EXPECT_TRUE(sameDecoration(rows[42].back(), 136, 42, 21));
  ASSERT_EQ(rows[62].size(), 2u);  // "a  d"
  EXPECT_TRUE(sameDecoration(rows[62][0], 88, 62, 13));
  EXPECT_TRUE(sameDecoration(rows[62][1], 104, 62, 14));
  EXPECT_EQ(rows[92].size(), 4u);  // "cast" above "wind"
  EXPECT_EQ(rows[82].size(), 4u);
  EXPECT_TRUE(sameDecoration(rows[82].front(), 88, 82, 21));
}

TEST_F(LevelTest, RollingGroundComesFromTheStartSeed) {
  const auto world = buildWorld(1);
  EXPECT_EQ(heights(*world, 0, 12), (std::vector<int32_t>{4, 4, 4, 4, 4, 4, 5, 5, 5, 4, 4, 4}));
  // The goal at (205, 7) stands directly on these three columns, whose top row is 6. Its own cells
  // in rows 7 and 8 are not counted as solid.
  for (int32_t x = 204; x <= 206; ++x) EXPECT_EQ(solidRows(*world, x), std::make_pair(0, 6));
  EXPECT_TRUE(sameDecoration(world->decorations.back(), 198, 7, 2));
  // Ten noise draws from the start seed, then two per snowflake.
  EXPECT_EQ(randomState, stateAfterDraws(InitialRandomSeed, 10 + 200));
  randomState = InitialRandomSeed;
  // The remainders behind the ten draws. Checking them apart from the terrain shows whether a
  // changed height comes from the random source or from the builder.
  const uint32_t k[10] = {2408103, 4548847, 6909929, 1004702, 3609475,
                          4825906, 8086128, 6499648, 2459588, 4796988};
  for (uint32_t v : k) EXPECT_EQ(randomFloat(), static_cast<float>(v) / 8388592.0f);
  // A remainder keeps only part of the 64 bits, so the state after the tenth draw is compared
  // whole.
  EXPECT_EQ(randomState, 0xC9DDC8F042775A71ull);
}

TEST_F(LevelTest, PlateausHaveRaggedUndersides) {
  const auto world = buildWorld(2);
  // The undersides are pinned column by column, since one draw more or less would shift the
  // numbers of the columns that follow.
  EXPECT_EQ(undersides(*world, 0, 10), (std::vector<int32_t>{33, 32, 32, 30, 30, 32, 32, 33, 33, 32}));
  EXPECT_EQ(undersides(*world, 200, 10), (std::vector<int32_t>{68, 62, 65, 64, 71, 65, 72, 62, 65, 67}));
  EXPECT_EQ(solidRows(*world, 49).second, 34);
  EXPECT_EQ(solidRows(*world, 249).second, 74);
  // Three seeds of four cells each also account for the level's 12 Snow cells.
  EXPECT_EQ(rowSpan(*world, 50, 199), std::make_pair(10, 29));  // only the three snow seeds
}

TEST_F(LevelTest, LedgeLiesUnderTheGreatMass) {
  const auto world = buildWorld(3);
  // The ledge's own undersides, below the mass in the same columns.
  std::vector<int32_t> ledge;
  // The scan goes up from row 0 to the first cell that is not Empty. It has no upper bound of its
  // own, so every one of these twenty columns must hold a cell.
  for (int32_t x = 95; x <= 114; ++x) {
    int32_t y = 0;
    while (world->cell(x, y) == CellType::Empty) ++y;
    ledge.push_back(y);
  }
  EXPECT_EQ(ledge, (std::vector<int32_t>{18, 25, 23, 22, 25, 22, 25, 24, 19, 27,
                                         24, 23, 27, 18, 25, 22, 26, 21, 24, 25}));
  for (int32_t x = 95; x <= 114; ++x) EXPECT_EQ(world->cell(x, 29), CellType::Ground);
  // Column 100 is probed cell by cell because solidRows would hide the gap: the ledge runs from
  // row 22 to 29, the gap from 30 to 81 and the mass from 82 to 92. The level's start position,
  // (100, 30), is just above the ledge.
  EXPECT_EQ(world->cell(100, 30), CellType::Empty);
  EXPECT_EQ(world->cell(100, 81), CellType::Empty);
  EXPECT_EQ(world->cell(100, 82), CellType::Ground);
  EXPECT_EQ(solidRows(*world, 100).second, 92);
  EXPECT_EQ(solidRows(*world, 249), std::make_pair(0, 91));
  // The goal turns three cells of the mass's top into Goal; their decorations stay.
  for (int32_t x = 184; x <= 186; ++x) EXPECT_EQ(world->cell(x, 93), CellType::Goal);
}

TEST_F(LevelTest, SnowBridgeSwellsTowardsTheMiddle) {
  const auto world = buildWorld(5);
  // Both ends of the bridge are three rows thick. By column 100 it has nine rows, 31 to 39.
  EXPECT_EQ(solidRows(*world, 50), std::make_pair(32, 34));
  EXPECT_EQ(solidRows(*world, 199), std::make_pair(32, 34));
  // The swell is not smooth at its peak: column 125 has 95 - 12 + 1 = 84 rows, and its neighbour
  // 126 has 134.
  EXPECT_EQ(solidRows(*world, 126), std::make_pair(0, 133));
  EXPECT_EQ(solidRows(*world, 125), std::make_pair(12, 95));
  EXPECT_EQ(solidRows(*world, 100), std::make_pair(31, 39));
  EXPECT_EQ(heights(*world, 126, 1)[0], 134);
  EXPECT_EQ(undersides(*world, 0, 6), (std::vector<int32_t>{23, 26, 31, 16, 33, 21}));
}

TEST_F(LevelTest, ShelfDependsOnTheBridgesUnusedDraws) {
  const auto world = buildWorld(6);
  // 50 + 150 + 50 + 50 draws before the snowfall's 400.
  EXPECT_EQ(randomState, stateAfterDraws(0x496F91ED15F25Full, 300 + 400));
  std::vector<int32_t> shelf;
  for (int32_t x = 150; x <= 159; ++x) {
    // Starts at the shelf's top row and walks down while the cell below is Ground, stopping at the
    // underside. solidRows would also take in anything solid further down in the same column.
    int32_t y = 94;
    while (y > 0 && world->cell(x, y - 1) == CellType::Ground) --y;
    shelf.push_back(y);
  }
  // These rows depend on how many numbers were drawn before the shelf, so a draw whose result goes
  // unused still has to be made.
  EXPECT_EQ(shelf, (std::vector<int32_t>{80, 80, 79, 79, 76, 88, 80, 85, 88, 84}));
  EXPECT_EQ(world->cell(176, 94), CellType::Ground);
  // The shelf is a single row thick here.
  EXPECT_EQ(world->cell(176, 93), CellType::Empty);
  EXPECT_EQ(world->entities[0]->position.x, 200.0f);
  EXPECT_EQ(world->entities[0]->position.y, 36.0f);
}

TEST_F(LevelTest, FloatingIslandsAndTheCoveredGoalCell) {
  const auto world = buildWorld(7);
  EXPECT_EQ(rowSpan(*world, 0, 24), std::make_pair(79, 106));
  EXPECT_EQ(rowSpan(*world, 190, 229), std::make_pair(48, 85));
  EXPECT_EQ(rowSpan(*world, 50, 64), std::make_pair(0, 27));
  EXPECT_EQ(rowSpan(*world, 90, 99), std::make_pair(11, 46));
  // Columns 25 and 230 lie just past the right edges of two islands, whose last columns are 24 and
  // 229.
  EXPECT_EQ(solidRows(*world, 25).first, -1);
  EXPECT_EQ(solidRows(*world, 230).first, -1);
  // The door at column 204 puts the trigger on columns 210 to 212, rows 83 and 84. The goal is
  // placed first, as its door is decoration 0, and ground placed later takes this one cell, which
  // leaves five.
  EXPECT_EQ(world->cell(210, 83), CellType::Ground);
  EXPECT_EQ(goalCells(*world).size(), 5u);
  EXPECT_TRUE(sameDecoration(world->decorations.front(), 204, 83, 2));
  // The last two snowmen start above the highest rows of their islands: 30 over 27 and 50 over 46.
  const Vec2 expected[] = {{210, 130}, {53, 30}, {93, 50}};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(world->entities[i]->position.x, expected[i].x);
    EXPECT_EQ(world->entities[i]->position.y, expected[i].y);
  }
}

TEST_F(LevelTest, IslandsLedgesAndTheBlackMage) {
  const auto world = buildWorld(8);
  EXPECT_EQ(rowSpan(*world, 10, 44), std::make_pair(28, 56));
  EXPECT_EQ(rowSpan(*world, 100, 149), std::make_pair(29, 55));
  const std::vector<IVec2> goals = goalCells(*world);
  ASSERT_EQ(goals.size(), 3u);
  // The trigger covers rows 83 and 84, but cells placed after it have taken all of row 83.
  for (const IVec2& g : goals) EXPECT_EQ(g.y, 84);
  EXPECT_TRUE(sameDecoration(world->decorations.front(), 204, 83, 2));
  // The two ledges come last, interleaved column by column.
  const auto& d = world->decorations;
  // Each step places a cell of the ledge in row 83, then one 25 columns to the left in row 73.
  // Finishing one ledge before the other would give the same cells but a different order here.
  EXPECT_TRUE(sameDecoration(d[d.size() - 2], 219, 83, 3));
  EXPECT_TRUE(sameDecoration(d[d.size() - 1], 194, 73, 3));
  // The black mage starts one row above the remaining trigger cells, at the first of their three
  // columns.
  EXPECT_EQ(world->entities[2]->position.x, 210.0f);
  EXPECT_EQ(world->entities[2]->position.y, 85.0f);
}

TEST_F(LevelTest, TheEndHasAnInvisibleGoalInTheAir) {
  const auto world = buildWorld(9);
  // The ground goes in steps five columns wide.
  EXPECT_EQ(heights(*world, 0, 20), (std::vector<int32_t>{25, 25, 25, 25, 25, 24, 24, 24, 24, 24,
                                                          22, 22, 22, 22, 22, 19, 19, 19, 19, 19}));
  EXPECT_EQ(solidRows(*world, 100), std::make_pair(0, 14));
  // This goal hangs 26 rows above the top of the ground in its column, row 14.
  EXPECT_EQ(world->cell(100, 40), CellType::Goal);
  const auto& d = world->decorations;
  const int32_t sprites[] = {19, 23, 18, 18, 22, 14, 37};
  const int32_t columns[] = {108, 114, 120, 130, 135, 141, 147};
  // The closing words are the last seven decorations, so they are indexed from the end of the
  // list.
  for (size_t i = 0; i < 7; ++i) EXPECT_TRUE(sameDecoration(d[d.size() - 7 + i], columns[i], 75, sprites[i]));
  for (const Decoration& dec : d) EXPECT_FALSE(dec.x == 100 && dec.y == 40);
  // The heights repeat every 200 columns.
  EXPECT_EQ(heights(*world, 200, 20), heights(*world, 0, 20));
}

TEST_F(LevelTest, CreditsStandOnASnowFigureAndNameFromColumn127) {
  const auto world = buildWorld(10);
  EXPECT_EQ(randomState, stateAfterDraws(InitialRandomSeed, 20));
  const auto& d = world->decorations;
  EXPECT_TRUE(sameDecoration(d[0], 123, 8, 3));
  // The figure's 28 Snow cells fill indexes 0 to 27, and the text begins right after them with a
  // t, sprite 19.
  EXPECT_TRUE(sameDecoration(d[27], 125, 0, 3));
  EXPECT_TRUE(sameDecoration(d[28], 34, 130, 19));
  EXPECT_EQ(world->cell(127, 6), CellType::Snow);
  // Each credit line's name starts at column 127: the first glyph at or
  // right of it on each row.
  for (int32_t row : {110, 91, 72, 53, 43}) {
    // Larger than any column, so a row without a matching glyph fails the check.
    int32_t first = 1000;
    for (const Decoration& dec : d)
      if (dec.y == row && dec.x >= 120 && dec.sprite >= 13) first = std::min(first, dec.x);
    EXPECT_EQ(first, 127) << "row " << row;
  }
  // No letter without a glyph: the wizard's picture appears only as the artist's picture.
  int32_t wizards = 0;
  // A letter without a glyph, such as q, is written as sprite 0, the same picture as the wizard,
  // so a second one would mean that the text holds such a letter.
  for (const Decoration& dec : d) wizards += dec.sprite == 0 ? 1 : 0;
  EXPECT_EQ(wizards, 1);
  bool pictures[3] = {false, false, false};
  // The pictures are looked for anywhere in the list, which leaves their place among the text
  // free.
  for (const Decoration& dec : d) {
    pictures[0] = pictures[0] || sameDecoration(dec, 110, 108, 40);
    pictures[1] = pictures[1] || sameDecoration(dec, 108, 89, 42);
    pictures[2] = pictures[2] || sameDecoration(dec, 108, 70, 0);
  }
  EXPECT_TRUE(pictures[0] && pictures[1] && pictures[2]);
}

TEST_F(LevelTest, SeededLevelsComeOutTheSameOnEveryBuild) {
  // Levels 0, 4 and 10 are left out because they go on from the state they find. The others must
  // come out alike from two unrelated states.
  for (int32_t level : {1, 2, 3, 5, 6, 7, 8, 9}) {
    randomState = 12345;
    const auto a = buildWorld(level);
    randomState = 987654321;
    const auto b = buildWorld(level);
    // Comparing bytes by sizeof works only while cells is an array inside World; with a pointer it
    // would compare addresses.
    EXPECT_EQ(0, std::memcmp(a->cells, b->cells, sizeof a->cells)) << "level " << level;
    EXPECT_EQ(a->decorations.size(), b->decorations.size());
    // The snow is drawn after the level has set its seed, so it must match too.
    EXPECT_EQ(a->snowflakes[0].position.x, b->snowflakes[0].position.x);
  }
}

}  // namespace
