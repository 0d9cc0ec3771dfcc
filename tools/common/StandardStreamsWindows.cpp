#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <initializer_list>

#include "common/StandardStreams.h"

void writeStandardStreamsAsBytes() {
  for (std::FILE* stream : {stdout, stderr}) {
    std::fflush(stream);
    _setmode(_fileno(stream), _O_BINARY);
  }
}
