#include "app/Game.h"

#include <GL/glew.h>
#include <GLFW/glfw3.h>

#include <cstdint>
#include <iostream>
#include <iterator>
#include <vector>

#include "app/Clock.h"
#include "app/Desktop.h"
#include "app/GlfwPads.h"
#include "app/Pacing.h"
#include "app/Signals.h"
#include "atlas/Icon.h"
#include "devices/KeysAndMouse.h"
#include "draw/DrawPlay.h"
#include "gl/RenderState.h"

static_assert(KeySpace == GLFW_KEY_SPACE && KeyA == GLFW_KEY_A && KeyD == GLFW_KEY_D && KeyW == GLFW_KEY_W &&
              KeyEscape == GLFW_KEY_ESCAPE);
static_assert(ActionRelease == GLFW_RELEASE && ActionPress == GLFW_PRESS && ActionRepeat == GLFW_REPEAT);
static_assert(MouseButtonLeft == GLFW_MOUSE_BUTTON_LEFT && MouseButtonRight == GLFW_MOUSE_BUTTON_RIGHT);

Game* currentGame = nullptr;

namespace {

// The window's X11 class and instance: what a taskbar matches to the desktop
// entry (its StartupWMClass) and to the installed icon. Without both hints
// the windowing library names the window after its title.
constexpr const char* WindowClass = "snowcaster";

// The window icon at the sizes a taskbar and a window switcher pick from.
constexpr int32_t WindowIconSides[] = {32, 64, 128};  // pixels

void setWindowIcon(GLFWwindow* window) {
  std::vector<uint8_t> pixels[std::size(WindowIconSides)];
  GLFWimage images[std::size(WindowIconSides)];
  for (size_t i = 0; i < std::size(WindowIconSides); ++i) {
    pixels[i] = iconPixels(WindowIconSides[i]);
    images[i] = GLFWimage{WindowIconSides[i], WindowIconSides[i], pixels[i].data()};
  }
  glfwSetWindowIcon(window, static_cast<int>(std::size(images)), images);  // copied at once
}

}  // namespace

void onGlfwError(int code, const char* description) {
  std::cerr << "GLFW error, code " << code << " desc: \"" << (description ? description : "") << "\""
            << std::endl;
}

namespace {

void onKey(GLFWwindow*, int key, int, int action, int) {
  keyboardKey(currentGame->held, key, action, currentGame->events);
}

void onMouseButton(GLFWwindow* window, int button, int action, int) {
  double cx = 0.0;
  double cy = 0.0;
  int w = 0;
  int h = 0;
  glfwGetCursorPos(window, &cx, &cy);
  glfwGetWindowSize(window, &w, &h);
  // A window without size (minimised, say) has no world point: the division
  // would put NaN into the world.
  if (w <= 0 || h <= 0) return;
  // The point is taken now, from the cursor and the view at this moment.
  const SpriteRenderer& view = *currentGame->renderer;
  mouseButton(currentGame->held, button, action,
              screenToWorld(cx, cy, w, h, view.queue.scale, view.queue.offset), currentGame->events);
}

// The windowing library lets go of every key and button when the window
// loses the focus, and tells this callback first: the keys are released
// here, and a drag is cut off without the release that would cast it, so
// that the library's own releases find nothing held. The pads play on.
void onFocus(GLFWwindow*, int focused) {
  currentGame->focused = focused == GLFW_TRUE;
  if (focused == GLFW_FALSE)
    dropDevices(currentGame->held, KeyboardDevice | MouseDevice, currentGame->events);
}

// The mouse moved the pointer: the pads' cursor goes on from there.
void onCursorPos(GLFWwindow*, double x, double y) { pointerMoved(currentGame->pads, x, y); }

void onWindowSize(GLFWwindow*, int width, int height) {
  currentGame->windowWidth = width;
  currentGame->windowHeight = height;
}

// Joysticks come and go inside the event poll, so a pad's releases sit in
// the frame's list in the order they happened.
void onJoystick(int jid, int event) {
  if (currentGame == nullptr) return;
  if (event == GLFW_CONNECTED) joystickArrived(currentGame->pads, jid);
  if (event == GLFW_DISCONNECTED)
    padDisconnected(currentGame->pads, jid, currentGame->held, currentGame->events);
}

// The window's own cursor positions against the view the renderer draws with.
ScreenView padView(const Game& game) {
  return ScreenView{game.windowWidth, game.windowHeight, game.renderer->queue.scale,
                    game.renderer->queue.offset};
}

}  // namespace

Game::Game() {
  if (!initWindow()) return;
  glfwSetKeyCallback(window, onKey);
  glfwSetMouseButtonCallback(window, onMouseButton);
  glfwSetWindowFocusCallback(window, onFocus);
  glfwSetCursorPosCallback(window, onCursorPos);
  glfwSetWindowSizeCallback(window, onWindowSize);
  glfwSetJoystickCallback(onJoystick);
  currentGame = this;

  renderer = newSpriteRenderer(width, height);

  int w = 0;
  int h = 0;
  glfwGetWindowSize(window, &w, &h);
  windowWidth = w;
  windowHeight = h;
  focused = glfwGetWindowAttrib(window, GLFW_FOCUSED) == GLFW_TRUE;
  pads.readState = glfwPadState;
  pads.movePointer = [this](double x, double y) { return focused && movePointerTo(window, x, y); };
  scanJoysticks(pads);

  // The game the process starts with; the tools put another run in its place.
  current = liveRun(0);
}

Game::~Game() {
  current.state.play.world.reset();
  renderer.reset();
  if (window != nullptr) glfwDestroyWindow(window);
  if (currentGame == this) {
    glfwSetJoystickCallback(nullptr);
    currentGame = nullptr;
  }
}

bool Game::initWindow() {
  glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
  glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 3);
  glfwWindowHint(GLFW_OPENGL_FORWARD_COMPAT, GLFW_TRUE);
  glfwWindowHint(GLFW_SAMPLES, 16);
  glfwWindowHint(GLFW_OPENGL_PROFILE, GLFW_OPENGL_CORE_PROFILE);
  glfwWindowHintString(GLFW_X11_CLASS_NAME, WindowClass);
  glfwWindowHintString(GLFW_X11_INSTANCE_NAME, WindowClass);

  GLFWmonitor* monitor = glfwGetPrimaryMonitor();
  int modeCount = 0;
  const GLFWvidmode* modes = monitor != nullptr ? glfwGetVideoModes(monitor, &modeCount) : nullptr;
  if (modes == nullptr || modeCount <= 0) {
    reportStartFailure("No video mode on the primary monitor.");
    return false;
  }
  // The list is sorted ascending: the last mode is the largest.
  width = modes[modeCount - 1].width;
  height = modes[modeCount - 1].height;

  window = glfwCreateWindow(width, height, "Winter is coming.", monitor, nullptr);
  if (window == nullptr) {
    reportGraphicsFailure("Could not open a fullscreen window with an OpenGL 3.3 core context.");
    return false;
  }
  setWindowIcon(window);
  endWithSession(window);
  glfwMakeContextCurrent(window);
  glfwSwapInterval(1);

  glewExperimental = GL_TRUE;
  const GLenum loaded = glewInit();
  glGetError();  // the loader may leave an error behind; it means nothing
  // GLEW can report a missing GLX extension on a working core context; what
  // matters is whether the functions the renderer calls were found.
  if (loaded != GLEW_OK && glCreateProgram == nullptr) {
    reportGraphicsFailure("Could not load the OpenGL 3.3 functions.");
    return false;
  }

  setFixedRenderState(width, height);
  return true;
}

int runInWindow(const std::function<int(Game&)>& play) {
  attachErrorOutput();
  // From the start: a signal before the first frame ends the game after it.
  installStopSignals();
  keepControllerLibraryLoaded();
  if (!glfwInit()) {
    reportStartFailure("GLFW init failed");
    return 1;
  }
  // Registered after init, so errors raised inside glfwInit are not reported.
  glfwSetErrorCallback(onGlfwError);
  int status = 1;
  {
    Game game;
    if (game.ready()) status = play(game);
  }
  glfwTerminate();
  return status;
}

void Game::run(const FrameHook& hook) {
  const FineSleep fineSleep;
  const auto oneFrame = [&] {
    events.clear();  // keeps its room, so steady frames allocate nothing
    glfwPollEvents();
    pollPads(pads, padView(*this), held, events);
    if (glfwWindowShouldClose(window)) running = false;  // the frame still runs to its end
    if (stopRequested()) running = false;                // SIGINT, SIGTERM or SIGHUP: ends as Escape does
    if (hook && !hook(events)) running = false;
    if (!stepRun(current, events)) running = false;
    glClear(GL_COLOR_BUFFER_BIT);
    drawPlay(current.state.play, processClockMillis(), renderer->queue);
    queuePadCursor(pads, padView(*this), renderer->queue);
    renderer->flush();
  };
  runPacedFrames([&] { return running; }, oneFrame, [&] { glfwSwapBuffers(window); }, processClockMillis,
                 sleepMillis);
}
