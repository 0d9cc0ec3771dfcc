/*
 * Turns what the devices do into events for the player's game and into changes of the page's mode.
 * Input taken in play updates `page.held` and goes onto `page.pending`, which the game's next step
 * takes. The mode is the gate: outside play, keys, buttons, touches and pads send the game
 * nothing. Pads are polled, so padsInput finds new presses through the PadReader of each slot.
 */
#include "input/PageInput.h"

#include <algorithm>

#include "devices/KeysAndMouse.h"

namespace {

// The name of the first pad that is there without the standard mapping.
const char* unknownPadName(std::span<const BrowserPad> pads) {
  for (const BrowserPad& pad : pads)
    if (pad.connected && !pad.standard) return pad.name.data();
  return nullptr;
}

}  // namespace

void useHands(Page& page, Hands hands) { page.hands = hands; }

void keyInput(Page& page, int32_t key, bool pressed) {
  // A release that comes outside play is dropped too; openStart allows for this by letting go of
  // everything as it stops play.
  if (page.mode != PageMode::Playing || key == KeyEscape) return;
  keyboardKey(page.held, key, pressed ? ActionPress : ActionRelease, page.pending);
}

void buttonInput(Page& page, int32_t button, bool pressed, Vec2 worldPoint) {
  // leaveEnd sets the mode to Start, so the check below keeps this same press out of the game.
  if (page.mode == PageMode::Ended && pressed) leaveEnd(page);
  if (page.mode != PageMode::Playing) return;
  mouseButton(page.held, button, pressed ? ActionPress : ActionRelease, worldPoint, page.pending);
}

void touchInput(Page& page, TouchPhase phase, int64_t id, TouchTarget target, double x, double y,
                Vec2 point) {
  if (page.mode == PageMode::Ended && phase == TouchPhase::Start) leaveEnd(page);
  if (page.mode != PageMode::Playing) return;
  switch (phase) {
    case TouchPhase::Start:
      touchStart(page.touch, page.held, id, target, x, y, point, page.pending);
      break;
    case TouchPhase::Move:
      touchMove(page.touch, page.held, id, target, page.pending);
      break;
    case TouchPhase::End:
      touchEnd(page.touch, page.held, id, x, y, point, page.pending);
      break;
    case TouchPhase::Cancel:
      touchCancel(page.touch, page.held, id, page.pending);
      break;
  }
}

void padsInput(Page& page, std::span<const BrowserPad> pads, double nowMillis, const ScreenView& view) {
  // The first poll counts no time and a clock that went back counts 0; a gap of 250 ms counts as
  // 0.1 s.
  const double seconds = page.lastPadMillis < 0.0 ? 0.0
                                                  : std::clamp((nowMillis - page.lastPadMillis) / 1000.0, 0.0,
                                                               LongestPadFrameSeconds);
  page.lastPadMillis = nowMillis;
  const char* unknown = unknownPadName(pads);
  page.unknownPad.assign(unknown != nullptr ? unknown : "");

  for (int32_t slot = 0; slot < MaxPads; ++slot) {
    const auto s = static_cast<size_t>(slot);
    const PadState now = s < pads.size() ? padStateOf(pads[s]) : PadState{};
    PadState played = now;
    bool& southKept = page.southUntilLetGo[s];
    // While the south button is kept out, the reader is given it as up, so neither the game nor
    // wentDown below sees it.
    if (!isDown(now, PadButton::South)) southKept = false;
    if (southKept) played.buttons[static_cast<size_t>(PadButton::South)] = false;

    PadReader& reader = page.pads[s];
    if (page.mode == PageMode::Playing)
      readPad(reader, played, seconds, view, page.held, page.pending);
    else
      notePadButtons(reader, played, seconds);
    if (padInUse(now)) {
      useHands(page, Hands::Pad);
      page.lastPad = slot;
    }

    const bool start = wentDown(reader, PadButton::Start);
    const bool back = wentDown(reader, PadButton::Back);
    const bool south = wentDown(reader, PadButton::South);
    // The mode is read anew for each slot, so a change made by slot 0 decides what a press on slot
    // 1 does in the same poll.
    switch (page.mode) {
      case PageMode::Playing:
      case PageMode::Watching:
        if (start || back) openStart(page);
        break;
      case PageMode::Ended:
        if (start || back || south) leaveEnd(page);
        break;
      case PageMode::Start:
        if (start || south) {
          playOn(page, nowMillis);
          // Taken from the true reading, so play begun with Start alone leaves the south button
          // free for the game.
          southKept = isDown(now, PadButton::South);
        }
        break;
    }
  }
}

void releaseHeldKeys(Page& page) { dropDevices(page.held, KeyboardDevice | MouseDevice, page.pending); }
