// Snowcaster: a wizard, falling snow that freezes into terrain, and eleven
// levels. No arguments, no files; failures are reported one line each.
#include "app/Game.h"

int main() {
  return runInWindow([](Game& game) {
    game.run();
    return 0;
  });
}
