// Independent pieces of a long search, run side by side on several cores.
// The rules draw from one process-wide random state, so two games cannot be
// stepped on two threads of one process: each task runs in a child process
// of its own instead, which hands its result back through a pipe. A task's
// result depends on its index alone, never on how many run at once or which
// ends first, and the results come back in task order, so the number of jobs
// changes how long a search takes and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// Reports, from inside a task, the frames it has searched so far.
using SearchedSoFar = std::function<void(int64_t frames)>;

// One task: its result as bytes.
using PoolTask = std::function<std::string(size_t index, const SearchedSoFar& searched)>;

// Runs tasks 0 to count - 1 and returns their results in that order. With
// one job they run here, one after the other; with more, at most `jobs` child
// processes at a time. `searched` hears the frames all the tasks have
// searched together, now and then. A task that fails (it throws, or its
// process dies) fails the whole run with a std::runtime_error naming it;
// the other processes are ended first.
std::vector<std::string> runTasks(size_t count, int32_t jobs, const PoolTask& task,
                                  const std::function<void(int64_t frames)>& searched);
