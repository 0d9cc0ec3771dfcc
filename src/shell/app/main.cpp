// Snowcaster: a wizard, falling snow that freezes into terrain, and eleven
// levels. No arguments, no files; failures are reported one line each.
#include "app/Desktop.h"
#include "app/Game.h"

int main() {
  const RunningMark running;
  return runInWindow([](Game& game) {
    game.run();
    return 0;
  });
}
