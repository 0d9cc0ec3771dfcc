// The body of a developer tool's main, run so that the tool never ends with
// an uncaught exception: where memory runs out, or anything else throws, it
// writes one line "<tool>: <what happened>" and exits 2, the exit code of
// every tool for an input it cannot take. Standard output is put into
// binary mode first, so that a report is the same bytes on every platform.
#pragma once

#include <cstdio>
#include <exception>
#include <new>

#include "StandardStreams.h"

template <typename Body>
int guardedMain(const char* tool, Body&& body) noexcept {
  writeStandardOutputAsBytes();
  try {
    return body();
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
