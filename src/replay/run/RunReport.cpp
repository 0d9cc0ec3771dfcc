/*
 * Turns a game's state into lines of text: single values and entities are written out in full,
 * while the cells, decorations, snowflakes and gusts are folded into 64-bit hashes beside their
 * counts. The overloads for a Run end in the one writer that takes a Snapshot. The order of the
 * lines, and of the values fed to each hash, is part of the result: changing it changes the report
 * of an unchanged state.
 */
#include "run/RunReport.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <sstream>

namespace {

constexpr uint64_t FnvPrime = 0x100000001b3ull;  // FNV-1a 64's

}  // namespace

void Fnv1a::add(uint32_t word) {
  for (int byte = 0; byte < 4; ++byte) {
    // Shifting takes the low byte first whatever the machine's byte order: 0x01020304 goes in as
    // 04, 03, 02, 01.
    hash ^= (word >> (8 * byte)) & 0xffu;
    hash *= FnvPrime;
  }
}

void Fnv1a::addBytes(std::string_view bytes) {
  for (const char c : bytes) {
    // Where char is signed, a byte from 0x80 up would be sign-extended and flip the hash's upper
    // bits too.
    hash ^= static_cast<unsigned char>(c);
    hash *= FnvPrime;
  }
}

void Fnv1a::add(float value) {
  uint32_t bits = 0;
  // Hashes the exact bits, not the value, so 0.0 and -0.0 give different hashes although they
  // compare equal.
  std::memcpy(&bits, &value, sizeof bits);
  add(bits);
}

namespace {

// Floats as "%.9g" of their double value: enough digits to tell every float apart.
void writeEntity(std::ostream& out, const Entity& e) {
  char line[512];
  std::snprintf(
      line, sizeof line, "%.9g %.9g %.9g %.9g %.9g %.9g %.9g %.9g %d %d", static_cast<double>(e.position.x),
      static_cast<double>(e.position.y), static_cast<double>(e.velocity.x), static_cast<double>(e.velocity.y),
      static_cast<double>(e.walkVelocity.x), static_cast<double>(e.walkVelocity.y),
      static_cast<double>(e.health), static_cast<double>(e.animPhase), e.onGround ? 1 : 0, e.dead ? 1 : 0);
  out << line << '\n';
}

template <typename Moving>
uint64_t hashMoving(const std::vector<Moving>& list) {
  Fnv1a h;
  for (const Moving& m : list) {
    h.add(m.position.x);
    h.add(m.position.y);
    h.add(m.velocity.x);
    h.add(m.velocity.y);
  }
  return h.hash;
}

std::string hex(uint64_t v) {
  // Sixteen digits, zero-padded, and the terminator.
  char text[17];
  std::snprintf(text, sizeof text, "%016" PRIx64, v);
  return text;
}

}  // namespace

void writeReport(std::ostream& out, const Snapshot& game, int64_t framesRun) {
  const PlayState& play = game.play;
  const World& world = *play.world;
  out << "frames " << framesRun << '\n';
  out << "level " << play.levelIndex << '\n';
  out << "random " << hex(game.random) << '\n';
  out << "player ";
  writeEntity(out, play.player);

  Fnv1a cells;
  int64_t counts[5] = {0, 0, 0, 0, 0};
  for (CellType c : world.cells) {
    const auto value = static_cast<uint32_t>(c);
    cells.add(value);
    // A value of 5 or more is left out of the counts but is already in the hash. The counts ignore
    // where a cell lies; the hash depends on it.
    if (value < 5) ++counts[value];
  }
  out << "cells " << hex(cells.hash);
  for (int64_t n : counts) out << ' ' << n;
  out << '\n';

  Fnv1a decorations;
  for (const Decoration& d : world.decorations) {
    decorations.add(static_cast<uint32_t>(d.x));
    decorations.add(static_cast<uint32_t>(d.y));
    decorations.add(static_cast<uint32_t>(d.sprite));
  }
  out << "decorations " << world.decorations.size() << ' ' << hex(decorations.hash) << '\n';
  out << "snowflakes " << world.snowflakes.size() << ' ' << hex(hashMoving(world.snowflakes)) << '\n';
  out << "gusts " << world.gusts.size() << ' ' << hex(hashMoving(world.gusts)) << '\n';
  for (size_t i = 0; i < world.entities.size(); ++i) {
    out << "entity " << i << ' ' << kindName(world.entities[i]->kind) << ' ';
    writeEntity(out, *world.entities[i]);
  }
}

void writeReport(std::ostream& out, const Run& run) { writeReport(out, run.state, run.frame); }

std::string reportText(const Run& run) {
  std::ostringstream out;
  writeReport(out, run);
  return out.str();
}
