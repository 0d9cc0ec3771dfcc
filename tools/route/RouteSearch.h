// The route finder's search: from a moment of the game, input that makes the
// player touch a goal, found with the game's own frame step on copies of the
// game. A beam search over short segments of play: every few frames each
// kept line of play branches into walking left, right or not at all, with or
// without a jump, a wind drag and, where the level allows it, a snow cast;
// the branches are played out, lines that end with the player in the same
// place are merged, and the ones nearest the goal go on. Everything it
// decides comes from its arguments: the budget counts frames simulated and
// the seed drives its own generator, so the same arguments give the same route.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "events/EventsFile.h"
#include "play/Snapshot.h"

// Where a search starts: the game at the start of its first frame, and the
// walk keys held down at that moment (the events must release what is held).
struct RouteStart {
  Snapshot state;
  bool heldA = false;
  bool heldD = false;
};

struct RouteOptions {
  uint64_t seed = 1;
  int64_t budget = 3000000;  // frames simulated, all branches together
};

// How the search stands, for progress lines.
struct RouteStatus {
  int64_t framesSearched = 0;
  int64_t depthFrames = 0;  // frames of play the lines have reached
  float bestDistance = 0;   // cells from the goal, the nearest any line came
};

struct RouteResult {
  bool found = false;
  std::vector<TimedEvent> events;  // frames counted from the search's first frame
  int64_t frames = 0;              // frames to play, the one that reaches the goal included
  RouteStatus status;
  std::string why;  // when not found: one line
};

// Searches from `start` until a route reaches the goal, the budget is spent
// or no line of play is left; calls `progress` after every segment.
RouteResult findRoute(const RouteStart& start, const RouteOptions& options,
                      const std::function<void(const RouteStatus&)>& progress);
