#include "levels/Levels.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>

#include "entities/BlackMage.h"
#include "entities/Snowman.h"
#include "levels/LevelPrimitives.h"
#include "levels/TileText.h"
#include "math/FourthPower.h"
#include "random/Random.h"
#include "world/World.h"

namespace {

// Fills a freshly zeroed world with level `levelIndex` modulo LevelCount.
void buildLevel(World& world, int32_t levelIndex);

void buildLevel0(World& world);   // first tutorial: walk, jump, cast wind
void buildLevel1(World& world);   // rolling ground
void buildLevel2(World& world);   // two plateaus, three snow seeds between
void buildLevel3(World& world);   // a ledge under a great mass
void buildLevel4(World& world);   // second tutorial: cast to snow
void buildLevel5(World& world);   // a swelling snow bridge
void buildLevel6(World& world);   // thin bridge, raised shelf, first snowman
void buildLevel7(World& world);   // floating islands, three snowmen
void buildLevel8(World& world);   // islands, snow ledges, snowmen and a black mage
void buildLevel9(World& world);   // "the end?"
void buildLevel10(World& world);  // the credits; no goal

// Ten noise values read at three scales give a column height in [0, 1.75].
using Noise = float[10];

float layeredNoise(const Noise& n, int32_t x, int32_t a, int32_t b, int32_t c) {
  return (n[(x / a) % 10] * 0.5f + n[(x / b) % 10] * 0.25f) + n[(x / c) % 10];
}

// Fixed noise: k / 8388592, the same form as a drawn random value.
void fixedNoise(Noise& n, const int32_t (&k)[10]) {
  for (int i = 0; i < 10; ++i) n[i] = static_cast<float>(k[i]) / 8388592.0f;
}

// A room with a two-row Ground floor and Snow walls and ceiling near the
// right edge; inside it are columns 209 to 237, rows 20 to 37.
void addTutorialBox(World& world) {
  for (int32_t x = 207; x <= 239; ++x) {
    placeGround(world, x, 18);
    placeGround(world, x, 19);
    placeSnow(world, x, 38);
    placeSnow(world, x, 39);
  }
  for (int32_t y = 20; y <= 37; ++y) {
    placeSnow(world, 208, y);
    placeSnow(world, 238, y);
  }
}

// Ground in every column from fromX to toX, each from its own row y0 up to
// and including row `top`: a plateau with a ragged underside. y0 is `lowest`
// plus a random share of `depth`, one draw per column, cut to a whole row.
void addPlateau(World& world, int32_t fromX, int32_t toX, int32_t lowest, float depth, int32_t top) {
  for (int32_t x = fromX; x <= toX; ++x) {
    const int32_t y0 = lowest + static_cast<int32_t>(randomFloat() * depth);
    for (int32_t y = y0; y <= top; ++y) placeGround(world, x, y);
  }
}

void addSnowman(World& world, Vec2 position) {
  world.entities.push_back(std::make_unique<Snowman>(position));
}

// Every credit line names its contributor from column 127 on: the role words
// are followed by five spaces and start where that lands the name.
constexpr int32_t CreditNameColumn = 127;
constexpr const char* TeamName = "snowcaster team";

void writeCreditLine(World& world, int32_t y, const char* role, const char* name) {
  const std::string line = std::string(role) + "     " + name;
  writeText(world, CreditNameColumn - textAdvance("     ") - textAdvance(role), y, line.c_str());
}

}  // namespace

std::unique_ptr<World> buildWorld(int32_t levelIndex) {
  auto world = std::make_unique<World>();
  buildLevel(*world, levelIndex);
  return world;
}

namespace {

void buildLevel(World& world, int32_t levelIndex) {
  // A non-negative remainder, so that every index builds a level.
  const int32_t i = ((levelIndex % LevelCount) + LevelCount) % LevelCount;
  switch (i) {
    case 0:
      buildLevel0(world);
      break;
    case 1:
      buildLevel1(world);
      break;
    case 2:
      buildLevel2(world);
      break;
    case 3:
      buildLevel3(world);
      break;
    case 4:
      buildLevel4(world);
      break;
    case 5:
      buildLevel5(world);
      break;
    case 6:
      buildLevel6(world);
      break;
    case 7:
      buildLevel7(world);
      break;
    case 8:
      buildLevel8(world);
      break;
    case 9:
      buildLevel9(world);
      break;
    default:
      buildLevel10(world);
      break;
  }
}

void buildLevel0(World& world) {
  world.hideStatusBar = true;
  world.startPosition = Vec2{209.0f, 21.0f};
  addTutorialBox(world);
  // Jumping: an arrow up beside the standing wizard.
  world.decorations.push_back({75, 41, ArrowUpSprite});
  world.decorations.push_back({60, 40, WizardSprite});
  writeText(world, 88, 42, "space or w");
  // Walking: arrows left and right around the wizard's second pose.
  world.decorations.push_back({48, 62, ArrowLeftSprite});
  world.decorations.push_back({73, 62, ArrowRightSprite});
  world.decorations.push_back({60, 60, WizardPose2Sprite});
  writeText(world, 88, 62, "a  d");
  // The wind spell.
  world.decorations.push_back({60, 80, WindSpellSprite});
  writeText(world, 88, 92, "cast");
  writeText(world, 88, 82, "wind");
  addGoal(world, IVec2{229, 20});
  addSnowfall(world, 50);
}

void buildLevel1(World& world) {
  randomState = InitialRandomSeed;
  Noise n;
  for (float& v : n) v = randomFloat();
  for (int32_t x = 0; x < WorldWidth; ++x) {
    const float h = layeredNoise(n, x, 6, 3, 12) * 5.0f + 1.0f;
    for (int32_t y = 0; static_cast<float>(y) < h; ++y) placeGround(world, x, y);
  }
  addGoal(world, IVec2{205, 7});
  world.startPosition = Vec2{10.0f, 7.0f};
  addSnowfall(world, 100);
}

void buildLevel2(World& world) {
  world.startPosition = Vec2{10.0f, 36.0f};
  randomState = 0x27071F04CCEE77ull;
  addPlateau(world, 0, 49, 30, 4.0f, 34);
  addSnowSeed(world, 120, 11);
  addSnowSeed(world, 90, 11);
  addSnowSeed(world, 160, 28);
  addPlateau(world, 200, 249, 60, 14.0f, 74);
  addGoal(world, IVec2{225, 75});
  addSnowfall(world, 300);
}

void buildLevel3(World& world) {
  Noise n;
  fixedNoise(n, {6823955, 3028438, 8197292, 179899, 4610563, 8186156, 3074429, 3765737, 8007874, 4307498});
  world.startPosition = Vec2{100.0f, 30.0f};
  randomState = 0xF3B30EE890A9B759ull;
  addPlateau(world, 95, 114, 18, 10.0f, 29);  // the ledge
  addSnowSeed(world, 130, 15);
  // The mass: its underside rises in a parabola right of column 130.
  for (int32_t x = 100; x <= 249; ++x) {
    const float r = randomFloat();
    const int32_t d = std::max(x - 130, 0);
    const float v = static_cast<float>(d * d) * 0.01f - r * 14.0f;
    const int32_t y0 = std::max(70 - static_cast<int32_t>(v), 0);
    const float top = layeredNoise(n, x, 6, 3, 12) * 4.0f + 88.0f;
    for (int32_t y = y0; static_cast<float>(y) < top; ++y) placeGround(world, x, y);
  }
  addGoal(world, IVec2{185, 93});
  addSnowfall(world, 300);
}

void buildLevel4(World& world) {
  world.hideStatusBar = true;
  world.startPosition = Vec2{209.0f, 21.0f};
  addTutorialBox(world);
  world.decorations.push_back({66, 80, SnowSpellSprite});  // the snow spell
  writeText(world, 88, 92, "cast");
  writeText(world, 88, 82, "to snow");
  addGoal(world, IVec2{229, 20});
  addSnowfall(world, 50);
}

void buildLevel5(World& world) {
  world.startPosition = Vec2{10.0f, 36.0f};
  randomState = 0x7A1EBD6364D82Aull;
  addPlateau(world, 0, 49, 15, 20.0f, 34);
  // The bridge swells towards column 125, reaching up n rows and down n / 3.
  for (int32_t x = 50; x <= 199; ++x) {
    const float r = randomFloat();
    const int32_t a = 75 - std::abs(x - 125);
    const float p = fourthPower(static_cast<float>(a) * 0.1f);
    const int32_t n = static_cast<int32_t>(p * (r * 0.035f));
    const int32_t bottom = std::max(32 - n / 3, 0);
    for (int32_t y = bottom; y <= n + 34; ++y) placeSnow(world, x, y);
  }
  addPlateau(world, 200, 249, 15, 20.0f, 34);
  addGoal(world, IVec2{225, 35});
  addSnowfall(world, 200);
}

void buildLevel6(World& world) {
  world.startPosition = Vec2{10.0f, 36.0f};
  randomState = 0x496F91ED15F25Full;
  addPlateau(world, 0, 49, 15, 20.0f, 34);
  for (int32_t x = 50; x <= 199; ++x) {
    randomFloat();  // drawn and unused: it only moves the random source on
    placeSnow(world, x, 32);
    placeSnow(world, x, 33);
    placeSnow(world, x, 34);
  }
  addPlateau(world, 200, 249, 15, 20.0f, 34);
  addPlateau(world, 150, 199, 75, 20.0f, 94);  // the shelf above the bridge
  addGoal(world, IVec2{175, 95});
  addSnowfall(world, 200);
  addSnowman(world, Vec2{200.0f, 36.0f});
}

void buildLevel7(World& world) {
  randomState = 0xF9A17F4244324Full;
  world.startPosition = Vec2{5.0f, 110.0f};
  addGoal(world, IVec2{211, 83});
  addSnowfall(world, 300);
  randomState = 0xA630B875C52C13F4ull;
  addIsland(world, 0, 80, 25, 110);
  addIsland(world, 190, 50, 230, 90);  // covers one Goal cell with Ground
  addIsland(world, 50, 0, 65, 30);
  addIsland(world, 90, 10, 100, 50);
  addSnowSeed(world, 120, 50);
  addSnowSeed(world, 140, 60);
  addSnowman(world, Vec2{210.0f, 130.0f});
  addSnowman(world, Vec2{53.0f, 30.0f});
  addSnowman(world, Vec2{93.0f, 50.0f});
}

void buildLevel8(World& world) {
  // The same numbers as level 7's islands, so the first islands match.
  randomState = 0xA630B875C52C13F4ull;
  world.startPosition = Vec2{5.0f, 60.0f};
  addGoal(world, IVec2{211, 83});
  addIsland(world, 10, 30, 45, 60);
  addIsland(world, 100, 30, 150, 60);
  for (int32_t x = 203; x <= 219; ++x) {
    placeSnow(world, x, 83);       // under the goal: its lower row turns to snow
    placeSnow(world, x - 25, 73);  // a lower ledge
  }
  addSnowfall(world, 100);
  addSnowman(world, Vec2{103.0f, 60.0f});
  addSnowman(world, Vec2{109.0f, 60.0f});
  world.entities.push_back(std::make_unique<BlackMage>(Vec2{210.0f, 85.0f}));
}

void buildLevel9(World& world) {
  Noise n;
  fixedNoise(n, {7629976, 4083415, 6531126, 1120980, 1870667, 1878799, 6618881, 7060938, 1191550, 5366052});
  randomState = 0xA2800365E330A63Full;
  for (int32_t x = 0; x < WorldWidth; ++x) {
    const float h = layeredNoise(n, x, 10, 5, 20) * 15.0f + 1.0f;
    for (int32_t y = 0; static_cast<float>(y) < h; ++y) placeGround(world, x, y);
  }
  world.cell(100, 40) = CellType::Goal;  // invisible, hanging in the air; no door
  world.startPosition = Vec2{13.0f, 21.0f};
  addSnowfall(world, 500);
  writeText(world, 108, 75, "the end?");
}

void buildLevel10(World& world) {
  world.hideStatusBar = true;
  world.startPosition = Vec2{118.0f, 9.0f};  // on the figure's top row
  // A small figure of snow to stand on, from the top row down.
  static constexpr IVec2 figure[] = {
      {123, 8}, {124, 8}, {125, 8},                      //
      {124, 7}, {125, 7}, {126, 7},                      //
      {123, 6}, {124, 6}, {125, 6}, {127, 6},            //
      {123, 5}, {124, 5}, {125, 5},                      //
      {124, 4},                                          //
      {123, 3}, {124, 3}, {125, 3},                      //
      {123, 2}, {124, 2}, {125, 2},                      //
      {122, 1}, {123, 1}, {124, 1}, {125, 1}, {126, 1},  //
      {123, 0}, {124, 0}, {125, 0},                      //
  };
  for (const IVec2& c : figure) placeSnow(world, c.x, c.y);
  addSnowfall(world, 10);
  writeText(world, 34, 130, "the whole team worked like one mind!");
  writeCreditLine(world, 110, "vision keeper", TeamName);
  world.decorations.push_back({110, 108, BlackMageSprite});  // the black mage
  writeCreditLine(world, 91, "programmer", TeamName);
  world.decorations.push_back({108, 89, SnowmanSprite});  // the snowman
  writeCreditLine(world, 72, "artist", TeamName);
  world.decorations.push_back({108, 70, WizardSprite});  // the wizard
  writeCreditLine(world, 53, "guests", "glfw and glew");
  writeText(world, CreditNameColumn, 43, "mesa llvmpipe");
}

}  // namespace
