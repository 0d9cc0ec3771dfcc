// The player's devices on the page, as its entry hands them over: the
// keyboard, the mouse, fingers and the browser's pads, each turned into the
// rules' events through the one stream of the controls, and only while the
// player's game is played; a press or a touch ends the end of a watched run,
// and a pad's Start, Back and south button move between the start screen
// and play. Which hands are in use is said once, where a press enters the
// page: by the entry for a key, by its script for a mouse press or a touch
// anywhere on the page (useHands), and by the pads' poll for a pad.
#pragma once

#include <cstdint>
#include <span>

#include "devices/Touch.h"
#include "input/BrowserPad.h"
#include "modes/Page.h"
#include "screen/ScreenView.h"
#include "world/Grid.h"

// The most a pad's cursor moves for in one frame, however late the frame:
// a page coming back from the background does not throw the cursor across.
inline constexpr double LongestPadFrameSeconds = 0.1;

// A finger's part of a touch, as the browser reports it (the numbers are
// the page's script's).
enum class TouchPhase : int32_t { Start, Move, End, Cancel };

void useHands(Page& page, Hands hands);

// A key of the rules (A, D, W, Space) pressed or released in the game, as
// the keyboard's: a press of a key it holds already, or a release of one it
// does not, sends nothing, so one press walks once.
void keyInput(Page& page, int32_t key, bool pressed);

// A mouse button of the rules pressed or released in the game at a world
// point, as the view showed it at that moment.
void buttonInput(Page& page, int32_t button, bool pressed, Vec2 worldPoint);

// A finger, with what is under it now, at (x, y) CSS pixels over world
// point `point`.
void touchInput(Page& page, TouchPhase phase, int64_t id, TouchTarget target, double x, double y, Vec2 point);

// The pads at a clock reading, polled once a frame before the page's frame,
// slot by slot (a slot the browser no longer gives is an unplugged pad). In
// play they hold the game's controls, with the cursor on `view`; Start or
// Back opens the start screen, where the south button or Start plays. A pad
// a player holds makes the pad's hands the ones in use.
void padsInput(Page& page, std::span<const BrowserPad> pads, double nowMillis, const ScreenView& view);

// The page lost the focus: what the keyboard and the mouse hold is let go,
// as the desktop's windowing library lets go of the keys.
void releaseHeldKeys(Page& page);
