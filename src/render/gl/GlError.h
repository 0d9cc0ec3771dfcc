// The renderers' one check of a failed OpenGL call. Failures are reported and
// never stop the game.
#pragma once

// Writes `message` as one line if the last OpenGL call failed. Returns whether
// it did.
bool reportGlError(const char* message);
