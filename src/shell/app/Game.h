// The window shell: one fullscreen window with an OpenGL 3.3 core context,
// the sprite renderer, the run being played, and the paced frame loop. It
// turns the window's input into events and hands them to the run's frame
// step; what the game does with them is the rules' alone.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "app/DesktopPads.h"
#include "gl/SpriteRenderer.h"
#include "play/Input.h"
#include "run/Run.h"
#include "stream/HeldControls.h"

struct GLFWwindow;

struct Game {
  GLFWwindow* window = nullptr;
  int32_t width = 0;  // pixels, from the largest video mode
  int32_t height = 0;
  bool running = true;  // the frame loop goes on while set
  std::unique_ptr<SpriteRenderer> renderer;
  Run current;              // the game being played: world, player, level index, drag start, random state
  HeldControls held;        // what the keyboard, the mouse and the pads hold
  DesktopPads pads;         // the gamepads in play and their cursor
  bool focused = false;     // the window has the focus: only then the pads move the system's pointer
  int32_t windowWidth = 0;  // the window's size as its cursor positions count, for the pads' cursor
  int32_t windowHeight = 0;
  std::vector<InputEvent> events;  // this frame's input from the window and the pads, in the order it came

  // Opens the window and builds everything; check `ready` afterwards.
  Game();
  // The world first, then the renderer while the context is current, then
  // the window.
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // False when the window, its context or the OpenGL loader could not be
  // had; the reason has been written to the error stream.
  bool ready() const { return renderer != nullptr; }

  // A tool's say in each frame of the loop, between the poll and the step:
  // `events` holds what the callbacks appended, which the run then plays. A
  // watcher of a file takes them away (the file is the run's source); a
  // recorder ends its recording where a file could no longer hold it.
  // Returning false ends the loop after this frame, as Escape does.
  using FrameHook = std::function<bool(std::vector<InputEvent>& events)>;

  // The frame loop: poll (the callbacks append events), the pads, the hook
  // if there is one, the run's step, clear, queue with one clock reading
  // (the pads' cursor last, where the game draws it), flush, pace, swap.
  // Every frame that the hook sees is stepped.
  void run(const FrameHook& hook = nullptr);

 private:
  bool initWindow();
};

// The windowing library around one game, as the game and the tools that use
// its window all need it: the stop signals watched from the start, the
// library initialised ("GLFW init failed" and 1 when it cannot), the game
// built and, when it is ready, handed to `play`; then the game released and
// the library terminated, which gives the desktop back its video mode.
// Returns what `play` returns, or 1 when the game could not start.
int runInWindow(const std::function<int(Game&)>& play);

// The game the window callbacks reach.
extern Game* currentGame;

// The windowing library's error callback: one line per error.
void onGlfwError(int code, const char* description);
