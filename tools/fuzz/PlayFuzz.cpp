// Fuzz target: the first byte picks the level (0..10), the rest is decoded
// into keys, mouse buttons at world points anywhere and runs of frames (see
// PlayScript.h). Any broken invariant aborts with what broke and when.
#include <cstdio>
#include <cstdlib>

#include "PlayScript.h"
#include "levels/Levels.h"

namespace {
constexpr int64_t FramesPerInput = 400;  // almost 7 s of play; the soak test plays for longer
constexpr int64_t GridCheckEvery = 10;   // frames; the soak test checks every frame
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const int32_t level = data[0] % LevelCount;
  InputBytes bytes(data + 1, size - 1);
  PlayState play;
  const ScriptResult result = runScript(play, level, bytes, FramesPerInput, GridCheckEvery);
  if (!result.failure.empty()) {
    std::fprintf(stderr, "broken invariant: %s\n", result.failure.c_str());
    std::abort();
  }
  return 0;
}
