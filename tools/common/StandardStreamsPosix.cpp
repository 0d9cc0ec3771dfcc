#include "common/StandardStreams.h"

// POSIX streams write bytes as they are.
void writeStandardStreamsAsBytes() {}
