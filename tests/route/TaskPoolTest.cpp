// The route finder's long searches run as tasks in processes of their own:
// whatever the number of jobs, every task's result comes back in task order
// and the frames they report add up; a task that fails, in any way a child
// process can, fails the run with a line that names it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <string>
#include <vector>

#include "TaskPool.h"

namespace {

// Task i reports 10 * i frames and returns a result of its own length; the
// early ones take longest, so that with several jobs they end out of order.
std::string slowFirst(size_t i, const SearchedSoFar& searched) {
  usleep(static_cast<useconds_t>((6 - i) * 20000));
  searched(static_cast<int64_t>(10 * i));
  return std::string(i * 50000, static_cast<char>('a' + i));
}

TEST(TaskPool, GivesTheResultsInTaskOrderForAnyNumberOfJobs) {
  for (const int32_t jobs : {1, 2, 6}) {
    int64_t last = -1;
    const std::vector<std::string> results =
        runTasks(6, jobs, slowFirst, [&](int64_t frames) { last = frames; });
    ASSERT_EQ(results.size(), 6u) << jobs << " jobs";
    for (size_t i = 0; i < results.size(); ++i)
      EXPECT_EQ(results[i], std::string(i * 50000, static_cast<char>('a' + i)))
          << "task " << i << "'s result with " << jobs << " jobs";
    EXPECT_EQ(last, 150) << "the frames the 6 tasks reported, added up, with " << jobs << " jobs";
  }
}

TEST(TaskPool, AFailedTaskFailsTheRunAndIsNamed) {
  const struct {
    const char* how;
    void (*fail)();
    const char* says;
    bool inThisProcessToo;  // dying or exiting would end the test itself with one job
  } cases[] = {
      {"throws", [] { throw std::runtime_error("no route in sight"); },
       "search task 2 failed: no route in sight", true},
      {"dies of a signal", [] { raise(SIGKILL); }, "search task 2 failed: its process died of signal 9",
       false},
      {"exits", [] { _exit(3); }, "search task 2 failed: its process ended with exit code 3", false},
  };
  for (const auto& c : cases) {
    for (const int32_t jobs : {1, 3}) {
      if (jobs == 1 && !c.inThisProcessToo) continue;
      const auto task = [&](size_t i, const SearchedSoFar&) {
        if (i == 2) c.fail();
        return std::to_string(i);
      };
      try {
        runTasks(5, jobs, task, [](int64_t) {});
        ADD_FAILURE() << "a task that " << c.how << " did not fail the run with " << jobs << " jobs";
      } catch (const std::runtime_error& e) {
        EXPECT_EQ(std::string(e.what()).find(c.says), 0u)
            << "a task that " << c.how << ", " << jobs << " jobs: " << e.what();
      }
    }
  }
}

}  // namespace
