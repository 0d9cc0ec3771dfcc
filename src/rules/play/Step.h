// The one frame of the game, for the window and every tool alike: the
// frame's input events in the order they came, then one update.
#pragma once

#include <span>

#include "play/Input.h"
#include "play/PlayState.h"

// Applies the events in order, then updates once, also in the frame that
// Escape ends. Returns whether the game goes on.
bool stepFrame(PlayState& play, std::span<const InputEvent> events);
