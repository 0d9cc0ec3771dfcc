// Play driven by a stream of bytes: the libFuzzer target reads them from its
// input, the soak test from its own seeded generator. Both decode them into
// the same events (keys, mouse buttons at world points anywhere, runs of
// frames) and check the state after every frame.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/SplitMix64.h"
#include "play/Input.h"
#include "play/PlayState.h"

// Where the bytes come from. Once it is exhausted it gives zeros.
struct ByteSource {
  virtual ~ByteSource() = default;
  virtual bool exhausted() const = 0;
  virtual uint8_t next() = 0;
};

// The bytes of a fuzz input, in order.
struct InputBytes : ByteSource {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  InputBytes(const uint8_t* d, size_t n) : data(d), size(n) {}
  bool exhausted() const override { return at >= size; }
  uint8_t next() override { return at < size ? data[at++] : 0; }
};

// An endless stream from SplitMix64: its own state, never the game's
// random source, so the events cannot change what the game draws.
struct SeededBytes : ByteSource {
  SplitMix64 words;
  uint64_t word = 0;
  int left = 0;
  explicit SeededBytes(uint64_t seed) : words{seed} {}
  bool exhausted() const override { return false; }
  uint8_t next() override;
};

struct ScriptResult {
  int64_t frames = 0;
  int64_t events = 0;
  std::string failure;  // the first broken invariant, with the frame it broke in
};

// Starts `play` on `level` (the random source as at process start) and plays
// the decoded events for at most `maxFrames` frames, checking the state
// after each one, the whole grid after every `gridEvery`-th frame and at the
// end. Stops at the first broken invariant, when the frames are used up, or
// when the source is exhausted. Escape is applied like any key; the run goes on.
ScriptResult runScript(PlayState& play, int32_t level, ByteSource& bytes, int64_t maxFrames,
                       int64_t gridEvery = 1);
