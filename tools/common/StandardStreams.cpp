#include "StandardStreams.h"

// POSIX streams write bytes as they are.
void writeStandardOutputAsBytes() {}
