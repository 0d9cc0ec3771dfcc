// The fastest route the finder can find within its budget: the first route
// of one search (findRoute), then rounds of shorter searches that each try
// to beat the best route known. Every task of a round is a beam search with
// a seed, a width, a way (growing snow or not) and a start of its own: the
// start of the level, or a moment of the best route from which a faster way
// on may branch off. A round after one without a gain searches twice as
// wide. A task counts only a route faster than the best known when its
// round began; the round's fastest (the first task's among equals) becomes
// the best. The tasks of a round are fixed by the best route and the
// round's number alone, so they may run on any number of cores and give the
// same route.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "RouteSearch.h"

struct FastestOptions {
  uint64_t seed = 1;
  int64_t budget = 3000000;  // frames simulated, the first search and every task together
  int32_t jobs = 1;          // tasks run at once, each in a process of its own
  bool growSnow = false;     // whether the first search grows snow; the rounds search both ways
};

// How the search stands, for progress lines.
struct FastestStatus {
  int64_t framesSearched = 0;
  int64_t firstFrames = 0;  // the first route's frames; 0 while there is none
  int64_t bestFrames = 0;   // the fastest route's so far
  int64_t rounds = 0;       // rounds of tasks ended
  bool exhausted = false;   // the rounds ended before the budget: every task had tried all its lines
  RouteStatus first;        // the first search's own status, while it runs
};

struct FastestResult {
  bool found = false;
  std::vector<TimedEvent> events;  // the fastest route; frames counted from the start
  int64_t firstFrames = 0;
  int64_t frames = 0;  // the fastest route's, the one that reaches the goal included
  FastestStatus status;
  std::string why;  // when not found: the first search's one line
};

FastestResult findFastestRoute(const RouteStart& start, const FastestOptions& options,
                               const std::function<void(const FastestStatus&)>& progress);

// Which of the walk keys the events leave held, starting from `heldA` and
// `heldD`; false when a jump key or a mouse button is left down at the end,
// a moment from which no new search may start.
bool heldAfter(const std::vector<TimedEvent>& events, bool& heldA, bool& heldD);
