// The body of a developer tool's main, run so that the tool never ends with
// an uncaught exception: where memory runs out, or anything else throws, it
// writes one line "<tool>: <what happened>" and exits 2, the exit code of
// every tool for an input it cannot take. A report that could not be written
// whole to the standard output (a full disk, a closed pipe) is a failure too,
// not a success with the report lost. The standard streams are put into
// binary mode first, so that a report and an error line are the same bytes
// on every platform.
#pragma once

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <new>

#include "common/StandardStreams.h"

// Whether everything written to the standard output so far has reached it;
// on false errno tells why.
inline bool standardOutputWritten() {
  std::cout.flush();
  return std::fflush(stdout) == 0 && !std::ferror(stdout) && std::cout.good();
}

// One line for output that did not reach the standard output; returns the exit code 2.
inline int lostStandardOutput(const char* tool) {
  std::fprintf(stderr, "%s: cannot write the standard output: %s\n", tool, std::strerror(errno));
  return 2;
}

template <typename Body>
int guardedMain(const char* tool, Body&& body) noexcept {
  writeStandardStreamsAsBytes();
  try {
    const int status = body();
    // A tool that failed has said so already.
    if (status == 0 && !standardOutputWritten()) return lostStandardOutput(tool);
    return status;
  } catch (const std::bad_alloc&) {
    // Written without allocating: there may be no memory left.
    std::fprintf(stderr, "%s: out of memory\n", tool);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", tool, e.what());
  } catch (...) {
    std::fprintf(stderr, "%s: stopped by an unexpected error\n", tool);
  }
  return 2;
}
