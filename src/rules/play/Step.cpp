/*
 * Applies every event, even after one ends the game, then updates.
 */
#include "play/Step.h"

bool stepFrame(PlayState& play, std::span<const InputEvent> events) {
  bool goesOn = true;
  for (const InputEvent& event : events) {
    if (!applyEvent(play, event)) goesOn = false;
  }
  updatePlay(play);
  return goesOn;
}
