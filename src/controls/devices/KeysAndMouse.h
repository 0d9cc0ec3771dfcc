// The keyboard and the mouse as devices of the stream: a window's key and
// button events (the windowing library's codes and actions, which the
// rules' codes are) turned into controls taken and let go.
#pragma once

#include <cstdint>
#include <vector>

#include "stream/HeldControls.h"

// A key event of the window. The game's keys are taken on a press and let go
// on a release; a repeat, and any key the game has no use for, sends
// nothing. Escape is handed on as it comes, whatever its action, for the
// shell to end the game with (it holds nothing to balance).
void keyboardKey(HeldControls& held, int32_t key, int32_t action, std::vector<InputEvent>& out);

// A mouse button event of the window at the world point under the cursor:
// the left button is the wind drag, the right one the snow spell; other
// buttons send nothing.
void mouseButton(HeldControls& held, int32_t button, int32_t action, Vec2 point,
                 std::vector<InputEvent>& out);
