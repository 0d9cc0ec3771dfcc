// Snowcaster: a wizard, falling snow that freezes into terrain, and eleven
// levels. No arguments, no files; failures are reported one line each.
#include <GLFW/glfw3.h>

#include <iostream>

#include "app/Game.h"
#include "app/Signals.h"

int main() {
  // From the start: a signal before the first frame ends the game after it.
  installStopSignals();
  if (!glfwInit()) {
    std::cerr << "GLFW init failed" << std::endl;
    return 1;
  }
  // Registered after init, so errors raised inside glfwInit are not reported.
  glfwSetErrorCallback(onGlfwError);

  int status = 0;
  {
    Game game;
    if (game.ready()) {
      game.run();
    } else {
      status = 1;
    }
  }
  glfwTerminate();
  return status;
}
