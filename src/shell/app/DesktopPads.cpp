/*
 * Turns pad connections and one poll a frame into input events. Connecting puts a slot in play;
 * polling and disconnecting skip slots that are not. All pads and the mouse share one cursor: each
 * reader starts from it and hands its movement back, and the system's pointer is sent there once,
 * after the last pad.
 */
#include "app/DesktopPads.h"

#include <cmath>
#include <ostream>

#include "atlas/Atlas.h"

namespace {

bool isSlot(int32_t slot) { return slot >= 0 && slot < MaxPads; }

}  // namespace

void padConnected(DesktopPads& pads, int32_t slot, bool mapped, std::string_view name, std::string_view guid,
                  std::ostream& err) {
  if (!isSlot(slot)) return;
  const auto s = static_cast<size_t>(slot);
  // The scan at start and the callback can both tell of one pad.
  if (pads.inPlay[s]) return;
  if (!mapped) {
    err << "The gamepad \"" << name << "\" (" << guid
        << ") is not known: no mapping to the standard layout, so it is not played." << std::endl;
    return;
  }
  pads.inPlay[s] = true;
  ++pads.inPlayCount;
  pads.readers[s] = padReader(slot);
  pads.quitSent[s] = false;
}

void padDisconnected(DesktopPads& pads, int32_t slot, HeldControls& held, std::vector<InputEvent>& out) {
  if (!isSlot(slot)) return;
  const auto s = static_cast<size_t>(slot);
  if (!pads.inPlay[s]) return;
  // The releases must go out here, since polls skip the slot once it is out of play.
  dropDevices(held, padDevice(slot), out);
  pads.inPlay[s] = false;
  --pads.inPlayCount;
  if (pads.inPlayCount == 0) pads.cursorDrawn = false;
}

void pollPads(DesktopPads& pads, const ScreenView& view, HeldControls& held, std::vector<InputEvent>& out) {
  if (pads.inPlayCount == 0) return;
  bool moved = false;
  for (int32_t slot = 0; slot < MaxPads; ++slot) {
    const auto s = static_cast<size_t>(slot);
    if (!pads.inPlay[s]) continue;
    PadState state;
    // A pad that gives no state lets go of what it held until it gives one.
    if (!pads.readState(slot, state)) state = PadState{};
    // A later slot goes on from where an earlier one left the cursor in this same poll.
    PadReader& reader = pads.readers[s];
    reader.cursorX = pads.cursorX;
    reader.cursorY = pads.cursorY;
    readPad(reader, state, PadPollSeconds, view, held, out);
    if (reader.cursorX != pads.cursorX || reader.cursorY != pads.cursorY) {
      moved = true;
      pads.cursorX = reader.cursorX;
      pads.cursorY = reader.cursorY;
    }
    // One Escape per hold: at 1/60 s a poll, about 60 polls of Back send it, and quitSent blocks
    // another until the held time is back at zero.
    if (reader.backHeldSeconds == 0.0) {
      pads.quitSent[s] = false;
    } else if (reader.backHeldSeconds >= BackQuitSeconds && !pads.quitSent[s]) {
      out.push_back(keyEvent(KeyEscape, ActionPress));
      pads.quitSent[s] = true;
    }
  }
  if (moved) pads.cursorDrawn = !pads.movePointer(pads.cursorX, pads.cursorY);
}

// A cursor at 100.4 keeps its fraction when the pointer reports 100, so slow pad movement is not
// rounded away; a report of 102 replaces it.
void pointerMoved(DesktopPads& pads, double x, double y) {
  // The pointer sits on whole pixels, the cursor between them.
  if (pads.cursorX >= 0.0 && std::abs(x - pads.cursorX) < 1.0 && std::abs(y - pads.cursorY) < 1.0) return;
  pads.cursorX = x;
  pads.cursorY = y;
  pads.cursorDrawn = false;
}

void queuePadCursor(const DesktopPads& pads, const ScreenView& view, SpriteQueue& queue) {
  if (!pads.cursorDrawn || !hasSize(view)) return;
  const Vec2 at = worldPointAt(view, pads.cursorX, pads.cursorY);
  const SpriteRect& r = spriteRects[static_cast<size_t>(PadCursorSprite)];
  // Half the size is taken off to centre the sprite: 5 wide at x = 20 starts at 17.5.
  queue.addSprite(PadCursorSprite,
                  Vec2{at.x - static_cast<float>(r.w) * 0.5f, at.y - static_cast<float>(r.h) * 0.5f});
}
