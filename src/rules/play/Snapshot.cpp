#include "play/Snapshot.h"

#include <memory>
#include <utility>

#include "levels/Levels.h"
#include "play/Step.h"
#include "random/Random.h"

namespace {

// Stands in for any member type, so that the number of values a record can
// be brace-initialised from counts its fields.
struct AnyField {
  template <typename T>
  operator T() const;  // never defined: used only where nothing is evaluated
};

template <typename Record, typename... Fields>
constexpr size_t fieldCount() {
  if constexpr (requires { Record{Fields{}..., AnyField{}}; })
    return fieldCount<Record, Fields..., AnyField>();
  else
    return sizeof...(Fields);
}

// The world copies itself as a whole, the player is a plain record; the rest
// of the play state is listed here. A field added to PlayState changes the
// count below and stops the build until it is copied here too.
static_assert(fieldCount<PlayState>() == 4, "PlayState gained a field: copy it in withWorld");

PlayState withWorld(const PlayState& play, std::unique_ptr<World> world) {
  return PlayState{std::move(world), play.player, play.levelIndex, play.dragStart};
}

// `play` a copy of `from`, its world copied into the one `play` had.
void copyPlayInto(const PlayState& from, PlayState& play) {
  std::unique_ptr<World> world = std::move(play.world);
  if (!from.world) {
    world.reset();
  } else if (world) {
    *world = *from.world;
  } else {
    world = std::make_unique<World>(*from.world);
  }
  play = withWorld(from, std::move(world));
}

}  // namespace

PlayState copyPlay(const PlayState& play) {
  return withWorld(play, play.world ? std::make_unique<World>(*play.world) : nullptr);
}

Snapshot copySnapshot(const Snapshot& game) { return Snapshot{copyPlay(game.play), game.random}; }

Snapshot takeSnapshot(const PlayState& play) { return Snapshot{copyPlay(play), randomState}; }

void restoreSnapshot(const Snapshot& snapshot, PlayState& play) {
  copyPlayInto(snapshot.play, play);
  randomState = snapshot.random;
}

void copySnapshotInto(const Snapshot& game, Snapshot& into) {
  copyPlayInto(game.play, into.play);
  into.random = game.random;
}

Snapshot freshGame(int32_t levelIndex) {
  Snapshot game;
  startFreshPlay(game.play, levelIndex);
  game.random = randomState;
  return game;
}

bool stepSnapshot(Snapshot& game, std::span<const InputEvent> events) {
  randomState = game.random;
  const bool goesOn = stepFrame(game.play, events);
  game.random = randomState;
  return goesOn;
}

std::unique_ptr<World> worldAside(int32_t levelIndex) {
  const uint64_t kept = randomState;
  randomState = InitialRandomSeed;
  std::unique_ptr<World> world = buildWorld(levelIndex);
  randomState = kept;
  return world;
}
