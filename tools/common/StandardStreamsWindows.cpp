/*
 * Flushes standard output before switching to binary, so earlier text keeps its translation.
 */
#include <fcntl.h>
#include <io.h>

#include <cstdio>

#include "StandardStreams.h"

void writeStandardOutputAsBytes() {
  std::fflush(stdout);
  _setmode(_fileno(stdout), _O_BINARY);
}
