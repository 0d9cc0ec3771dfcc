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
#include <limits>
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
  size_t beamWidth = 24;     // lines of play kept after each segment
  size_t groundedLines = 8;  // of them, kept first from the lines over ground
  // Frames a route may take at most: a search for a faster route than one
  // it knows gives up once its lines are as long as that one.
  int64_t longestRoute = std::numeric_limits<int64_t>::max();
  // Also trap falling flakes just beyond the snow that lies nearest the goal
  // along the way there, so that snow grows along it, and rank lines by that
  // way's length from the player and from their snow: for levels whose way
  // up must be grown first.
  bool growSnow = false;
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
  bool budgetSpent = false;
  // Whether the beam ever had more lines than it keeps: a search that gave
  // up without has tried every line its choices make, and another seed or
  // a wider beam would find nothing new.
  bool linesDropped = false;
};

// Searches from `start` until a route reaches the goal, the budget is spent,
// no line of play is left or the lines are as long as `longestRoute`; calls
// `progress` after every segment.
RouteResult findRoute(const RouteStart& start, const RouteOptions& options,
                      const std::function<void(const RouteStatus&)>& progress);
