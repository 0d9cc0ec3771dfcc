#include "TaskPool.h"

#include <poll.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <new>
#include <stdexcept>

namespace {

using Clock = std::chrono::steady_clock;

// A child tells its parent how far it has come at most this often, so that
// the pipes stay quiet; the last count always follows the result's heels.
constexpr auto ReportEvery = std::chrono::milliseconds(200);
constexpr int PollMilliseconds = 200;  // the longest the parent waits before it passes the counts on

// What a child writes: a kind byte, the payload's length, the payload. The
// child is a copy of this process, so the length goes as its bytes are.
constexpr char SearchedMessage = 'P';  // payload: the frames searched so far, an int64_t
constexpr char ResultMessage = 'R';    // payload: the task's result
constexpr char ErrorMessage = 'E';     // payload: why the task failed, one line

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool writeMessage(int fd, char kind, const std::string& payload) {
  const uint64_t size = payload.size();
  char head[1 + sizeof size];
  head[0] = kind;
  std::memcpy(head + 1, &size, sizeof size);
  return writeAll(fd, head, sizeof head) && writeAll(fd, payload.data(), payload.size());
}

std::string countBytes(int64_t frames) {
  return std::string(reinterpret_cast<const char*>(&frames), sizeof frames);
}

// The body of a child process: runs the task and sends what it hears and
// what it returns. Never returns.
[[noreturn]] void runChild(int fd, size_t index, const PoolTask& task) {
  int status = 0;
  try {
    int64_t last = 0;
    Clock::time_point sent = Clock::now();
    const SearchedSoFar report = [&](int64_t frames) {
      last = frames;
      const Clock::time_point now = Clock::now();
      if (now - sent < ReportEvery) return;
      sent = now;
      if (!writeMessage(fd, SearchedMessage, countBytes(frames))) _exit(1);
    };
    const std::string result = task(index, report);
    if (!writeMessage(fd, SearchedMessage, countBytes(last)) || !writeMessage(fd, ResultMessage, result))
      status = 1;
  } catch (const std::bad_alloc&) {
    writeMessage(fd, ErrorMessage, "out of memory");
    status = 1;
  } catch (const std::exception& e) {
    writeMessage(fd, ErrorMessage, e.what());
    status = 1;
  } catch (...) {
    writeMessage(fd, ErrorMessage, "an unexpected error");
    status = 1;
  }
  // _exit, not exit: the parent's buffers and destructors are the parent's.
  _exit(status);
}

struct Child {
  pid_t pid = -1;
  int fd = -1;
  size_t index = 0;
  std::string pending;  // bytes read that do not yet make a whole message
  int64_t searched = 0;
  bool hasResult = false;
  std::string result;
  std::string error;
};

// The children still running; on the way out of a failed run they are
// ended and waited for, so that none outlives the search.
struct Children {
  std::vector<Child> running;

  ~Children() {
    for (Child& c : running) {
      kill(c.pid, SIGTERM);
      close(c.fd);
    }
    for (Child& c : running) {
      while (waitpid(c.pid, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }
};

Child startChild(size_t index, const PoolTask& task, const std::vector<Child>& others) {
  int fds[2];
  if (pipe(fds) != 0)
    throw std::runtime_error(std::string("cannot make a pipe for a search task: ") + std::strerror(errno));
  // What is buffered would be written twice, by the parent and the child.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) {
    const int e = errno;
    close(fds[0]);
    close(fds[1]);
    throw std::runtime_error(std::string("cannot start a search task: ") + std::strerror(e));
  }
  if (pid == 0) {
#ifdef __linux__
    // A search stopped by a signal takes its tasks with it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1) _exit(1);
#endif
    close(fds[0]);
    for (const Child& o : others) close(o.fd);
    runChild(fds[1], index, task);
  }
  close(fds[1]);
  Child c;
  c.pid = pid;
  c.fd = fds[0];
  c.index = index;
  return c;
}

// Takes the whole messages out of `c.pending`; false when one makes no sense.
bool readMessages(Child& c) {
  constexpr size_t Head = 1 + sizeof(uint64_t);
  while (c.pending.size() >= Head) {
    uint64_t size = 0;
    std::memcpy(&size, c.pending.data() + 1, sizeof size);
    if (size > c.pending.size() - Head) return true;
    const char kind = c.pending[0];
    std::string payload = c.pending.substr(Head, size);
    c.pending.erase(0, Head + size);
    if (kind == SearchedMessage && payload.size() == sizeof(int64_t)) {
      std::memcpy(&c.searched, payload.data(), sizeof c.searched);
    } else if (kind == ResultMessage) {
      c.hasResult = true;
      c.result = std::move(payload);
    } else if (kind == ErrorMessage) {
      c.error = std::move(payload);
    } else {
      return false;
    }
  }
  return true;
}

// Waits for a child whose pipe has closed; the reason it failed, or "".
std::string endChild(Child& c) {
  close(c.fd);
  int status = 0;
  pid_t got;
  while ((got = waitpid(c.pid, &status, 0)) < 0 && errno == EINTR) {
  }
  if (got < 0) return std::string("cannot wait for it: ") + std::strerror(errno);
  if (!c.error.empty()) return c.error;
  if (WIFSIGNALED(status))
    return std::string("its process died of signal ") + std::to_string(WTERMSIG(status));
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "its process ended with exit code " + std::to_string(WEXITSTATUS(status));
  if (!c.hasResult) return "its process ended without a result";
  return "";
}

}  // namespace

std::vector<std::string> runTasks(size_t count, int32_t jobs, const PoolTask& task,
                                  const std::function<void(int64_t frames)>& searched) {
  std::vector<std::string> results(count);
  int64_t finished = 0;  // frames of the tasks that have ended
  if (jobs <= 1) {
    for (size_t i = 0; i < count; ++i) {
      int64_t last = 0;
      try {
        results[i] = task(i, [&](int64_t frames) {
          last = frames;
          searched(finished + frames);
        });
      } catch (const std::bad_alloc&) {
        throw;
      } catch (const std::exception& e) {
        throw std::runtime_error("search task " + std::to_string(i) + " failed: " + e.what());
      }
      finished += last;
    }
    return results;
  }

  Children children;
  std::vector<Child>& running = children.running;
  size_t next = 0;
  while (next < count || !running.empty()) {
    while (next < count && running.size() < static_cast<size_t>(jobs)) {
      running.push_back(startChild(next, task, running));
      ++next;
    }
    std::vector<pollfd> watched;
    for (const Child& c : running) watched.push_back(pollfd{c.fd, POLLIN, 0});
    const int ready = poll(watched.data(), watched.size(), PollMilliseconds);
    if (ready < 0 && errno != EINTR)
      throw std::runtime_error(std::string("cannot wait for the search tasks: ") + std::strerror(errno));
    for (size_t w = watched.size(); ready > 0 && w-- > 0;) {
      if (watched[w].revents == 0) continue;
      Child& c = running[w];
      char buffer[65536];
      const ssize_t n = read(c.fd, buffer, sizeof buffer);
      if (n < 0 && errno == EINTR) continue;
      if (n > 0) {
        c.pending.append(buffer, static_cast<size_t>(n));
        if (readMessages(c)) continue;
        c.error = "its process sent what no task sends";
      } else if (n < 0) {
        c.error = std::string("cannot read from its process: ") + std::strerror(errno);
      }
      // A child that went wrong may still run: it ends here, not on its own.
      if (!c.error.empty()) kill(c.pid, SIGTERM);
      const std::string why = endChild(c);
      const size_t index = c.index;
      finished += c.searched;
      results[index] = std::move(c.result);
      running.erase(running.begin() + static_cast<std::ptrdiff_t>(w));
      // The rest are ended by `children` on the way out.
      if (!why.empty()) throw std::runtime_error("search task " + std::to_string(index) + " failed: " + why);
    }
    int64_t now = finished;
    for (const Child& c : running) now += c.searched;
    searched(now);
  }
  return results;
}
