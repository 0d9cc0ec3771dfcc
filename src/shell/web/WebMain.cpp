// The page's entry: the WebGL2 context on the canvas, the keys, the pads
// polled every frame, the calls the page's own script makes (its mouse and
// finger events, start, watch, save), what the script is told to show, and
// the browser's frame loop. The page's script (index.html) owns the start
// screen, the touch controls as elements, the file picker and the download.
#include <GLES3/gl3.h>
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iostream>
#include <string>

#include "draw/DrawPlay.h"
#include "input/BrowserPad.h"
#include "input/PageInput.h"
#include "input/WebKeys.h"
#include "modes/Page.h"
#include "modes/Playthrough.h"
#include "run/RunReport.h"
#include "run/Splits.h"
#include "shows/PageShows.h"
#include "shows/TouchLayout.h"
#include "webgl/FrameFence.h"
#include "webgl/WebSpriteRenderer.h"

namespace {

constexpr const char* CanvasSelector = "#canvas";

// What the page's callbacks reach: the page and the renderer that draws it,
// both living as long as the page, and what the script was told last.
struct PageShell {
  WebSpriteRenderer renderer;
  Page page;
  std::string text;  // the last text handed to the page's script, which copies it at once
  std::array<BrowserPad, MaxPads> pads{};
  bool toldOnce = false;  // the script has been told the page's state at least once
  PageShows shows;
  TouchLayout layout;
};
PageShell* currentPage = nullptr;

}  // namespace

// The page's script, as JavaScript; clang-format would take it for C++.
// clang-format off

// The page's clock in milliseconds: performance.now(), unless a test has set
// its own clock to step the page frame by frame.
EM_JS(double, pageClockMillis, (), {
  return Module.testClockMillis !== undefined ? Module.testClockMillis : performance.now();
});

// Tells the page's script what the page shows now, so that it shows or
// hides its start screen, its touch controls and the pad's cursor.
EM_JS(void, tellPageShows, (int mode, int played, const char* saveNote, const char* notice, const char* runTime,
                            const char* splits, int touchControls, int snowSpell, int snowArmed, int heldControls,
                            int menuControl, int padCursor, double cursorX, double cursorY), {
  if (Module.onPageShows)
    Module.onPageShows({mode: mode, played: !!played, saveNote: UTF8ToString(saveNote),
                        notice: UTF8ToString(notice), runTime: UTF8ToString(runTime),
                        splits: UTF8ToString(splits), touchControls: !!touchControls, snowSpell: !!snowSpell,
                        snowArmed: !!snowArmed, heldControls: heldControls, menuControl: !!menuControl,
                        padCursor: !!padCursor, cursorX: cursorX, cursorY: cursorY});
});

// Where one touch control sits, in CSS pixels.
EM_JS(void, placeTouchControl, (int control, double x, double y, double side), {
  if (Module.onTouchControl) Module.onTouchControl(control, x, y, side);
});

// The browser gave no WebGL2 context: the page says so instead of a start
// screen that could not start.
EM_JS(void, tellNoWebGL2, (), {
  if (Module.onNoWebGL2) Module.onNoWebGL2();
});

// Whether the browser's frames run the game: not while a test steps the
// page's clock itself and asks for each frame.
EM_JS(int, browserDrivesFrames, (), {
  return Module.testClockMillis === undefined ? 1 : 0;
});

// Whether the test stepping the clock looks at this frame's picture.
EM_JS(int, testDrawsFrame, (), {
  return Module.testDrawsFrame === false ? 0 : 1;
});

// The level a new run starts on, as the page's address asks (?level=N).
EM_JS(int, pageStartLevel, (), {
  return Module.startLevel | 0;
});

// clang-format on

namespace {

// The view the player sees, in drawing-buffer pixels.
ScreenView screenView(const WebSpriteRenderer& renderer) {
  return ScreenView{renderer.width, renderer.height, renderer.queue.scale, renderer.queue.offset};
}

void canvasCssSize(double& width, double& height) {
  width = 0.0;
  height = 0.0;
  emscripten_get_element_css_size(CanvasSelector, &width, &height);
}

// The world point under a point of the page in CSS pixels, through the view
// the player sees at this moment; false while the page has no size.
bool worldPointAtCss(const WebSpriteRenderer& renderer, double x, double y, Vec2& point) {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  canvasCssSize(cssWidth, cssHeight);
  const ScreenView view = screenView(renderer);
  if (cssWidth <= 0.0 || cssHeight <= 0.0 || !hasSize(view)) return false;
  point = worldPointAt(view, x * view.width / cssWidth, y * view.height / cssHeight);
  return true;
}

// Tells the script what changed since it was told last.
void tellChanges(PageShell& shell) {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  canvasCssSize(cssWidth, cssHeight);
  const PageShows shows = pageShows(shell.page);
  if (!shell.toldOnce || !(shows == shell.shows)) {
    const double toCss = shell.renderer.width > 0 ? cssWidth / shell.renderer.width : 1.0;
    tellPageShows(static_cast<int>(shows.mode), shows.played, shows.saveNote.c_str(), shows.notice.c_str(),
                  shows.runTime.c_str(), shows.splits.c_str(), shows.touchControls, shows.snowSpell,
                  shows.snowArmed, shows.heldControls, shows.menuControl, shows.padCursor,
                  shows.padCursorX * toCss, shows.padCursorY * toCss);
    shell.shows = shows;
  }
  // The controls keep clear of where the player's game starts its wizard.
  const TouchLayout layout =
      touchLayout(cssWidth, cssHeight, shell.page.game.state.play.world->startPosition);
  for (int32_t c = 0; c < TouchControlCount; ++c) {
    const ControlBox& now = layout.boxes[static_cast<size_t>(c)];
    const ControlBox& was = shell.layout.boxes[static_cast<size_t>(c)];
    if (!shell.toldOnce || now.x != was.x || now.y != was.y || now.side != was.side)
      placeTouchControl(c, now.x, now.y, now.side);
  }
  shell.layout = layout;
  shell.toldOnce = true;
}

// The drawing buffer at device pixels over the canvas's CSS size, and the
// view after it. Cheap when nothing changed, so every frame checks.
void fitCanvas(WebSpriteRenderer& renderer) {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  canvasCssSize(cssWidth, cssHeight);
  const double ratio = emscripten_get_device_pixel_ratio();
  const int width = static_cast<int>(std::lround(cssWidth * ratio));
  const int height = static_cast<int>(std::lround(cssHeight * ratio));
  // A page without size (hidden, say) keeps the last view: the view's
  // arithmetic divides by the size.
  if (width <= 0 || height <= 0) return;
  if (width == renderer.width && height == renderer.height) return;
  emscripten_set_canvas_element_size(CanvasSelector, width, height);
  renderer.resize(width, height);
}

// The pads as the browser gives them now, by their slots; a slot it no
// longer fills is a pad unplugged.
void readBrowserPads(std::array<BrowserPad, MaxPads>& pads) {
  pads.fill(BrowserPad{});
  if (emscripten_sample_gamepad_data() != EMSCRIPTEN_RESULT_SUCCESS) return;
  const int count = std::min(emscripten_get_num_gamepads(), MaxPads);
  for (int i = 0; i < count; ++i) {
    EmscriptenGamepadEvent e;
    if (emscripten_get_gamepad_status(i, &e) != EMSCRIPTEN_RESULT_SUCCESS || !e.connected) continue;
    BrowserPad& pad = pads[static_cast<size_t>(i)];
    pad.connected = true;
    pad.standard = std::strcmp(e.mapping, "standard") == 0;
    const int buttons = std::min(e.numButtons, StandardButtonCount);
    for (int b = 0; b < buttons; ++b) {
      pad.pressed[static_cast<size_t>(b)] = e.digitalButton[b] != 0;
      pad.values[static_cast<size_t>(b)] = e.analogButton[b];
    }
    const int axes = std::min(e.numAxes, StandardAxisCount);
    for (int a = 0; a < axes; ++a) pad.axes[static_cast<size_t>(a)] = e.axis[a];
    std::strncpy(pad.name.data(), e.id, PadNameBytes - 1);
  }
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  Page& page = currentPage->page;
  // Any key, the game's or not, is the keyboard's hands; the page's script
  // says so of every mouse press and every touch.
  if (type == EMSCRIPTEN_EVENT_KEYDOWN) useHands(page, Hands::Desk);
  const std::string code = e->code;
  // Escape is the browser's: in fullscreen it leaves fullscreen and the
  // game goes on; in the page it opens the start screen. The rules never
  // see it, so it neither ends a run nor is recorded.
  if (code == "Escape") {
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) {
      EmscriptenFullscreenChangeEvent fullscreen{};
      emscripten_get_fullscreen_status(&fullscreen);
      escapeInput(page, fullscreen.isFullscreen != 0);
      tellChanges(*currentPage);
    }
    return false;
  }
  const int32_t key = keyForCode(code);
  if (key == NoKey) return EM_FALSE;  // the browser's own keys keep working
  if (!e->repeat) keyInput(page, key, type == EMSCRIPTEN_EVENT_KEYDOWN);
  // Space would scroll the page.
  return page.mode == PageMode::Playing;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
  releaseHeldKeys(currentPage->page);
  return false;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void*) {
  if (e->hidden) letGoOfEverything(currentPage->page);
  return false;
}

// A lost context (the GPU reset, or the browser reclaimed it) comes back
// only when the loss is prevented from being final; its objects are then
// made again. Meanwhile the game goes on and its drawing does nothing.
EM_BOOL onContextLost(int, const void*, void*) { return EM_TRUE; }

EM_BOOL onContextRestored(int, const void*, void*) {
  currentPage->renderer.rebuild();
  return EM_TRUE;
}

// A watched run's last frame has played: the console says of it what the
// desktop's watcher says on its error stream, its splits and whether it
// ends where its check line says. The page puts it on the console's log:
// a browser counts whatever comes on its error stream as the page's fault.
void tellWatchEnd(const Page& page) {
  std::cout << splitLines(*page.watched);
  if (!page.watchedVerdict.empty()) std::cout << page.watchedVerdict << '\n';
  std::cout.flush();
}

// The game drawn with the glitter of this clock reading (standing still
// while the player's system asks for less motion), cleared first as the
// desktop's loop clears. A frame of the browser's that finds the graphics
// process still at the last picture draws nothing: queued behind it, this
// one would only come out later or never be shown, and the canvas shows the
// last one meanwhile. Under a test's clock the frames are drawn that the
// test looks at, as if the graphics process kept up with them or fell
// behind on the others.
void drawFrame(PageShell& shell, double nowMillis) {
  WebSpriteRenderer& renderer = shell.renderer;
  if (browserDrivesFrames() ? !fencePassed(renderer.lastDraw) : !testDrawsFrame()) return;
  glClear(GL_COLOR_BUFFER_BIT);
  drawPlay(drawnPlay(shell.page), drawClockMillis(shell.page, nowMillis), renderer.queue);
  renderer.flush(nowMillis);
  setFence(renderer.lastDraw);
}

// One frame: the canvas fitted to the page, the pads, the steps due, the
// game drawn, and what the script shows.
void frame() {
  PageShell& shell = *currentPage;
  fitCanvas(shell.renderer);
  const double now = pageClockMillis();
  readBrowserPads(shell.pads);
  padsInput(shell.page, shell.pads, now, screenView(shell.renderer));
  const bool watching = shell.page.mode == PageMode::Watching;
  pageFrame(shell.page, now);
  if (watching && shell.page.afterEnd) tellWatchEnd(shell.page);
  drawFrame(shell, now);
  tellChanges(shell);
}

}  // namespace

// The calls of the page's script.
extern "C" {

// Play: a new game, or the paused one going on.
EMSCRIPTEN_KEEPALIVE void snowcaster_play(int newRun) {
  Page& page = currentPage->page;
  if (newRun != 0)
    newGame(page, pageClockMillis());
  else
    playOn(page, pageClockMillis());
  tellChanges(*currentPage);
}

// Watches the built-in playthrough, the game won level by level.
EMSCRIPTEN_KEEPALIVE void snowcaster_watch_playthrough() {
  Page& page = currentPage->page;
  std::string error;
  if (!watchText(page, builtInPlaythrough, "playthrough.events", pageClockMillis(), error))
    std::cerr << error << std::endl;
  tellChanges(*currentPage);
}

// Watches an events file the player picked. Returns an empty text, or the
// line that tells the player what is wrong with the file.
EMSCRIPTEN_KEEPALIVE const char* snowcaster_watch_text(const char* text, const char* name) {
  Page& page = currentPage->page;
  std::string& error = currentPage->text;
  error.clear();
  watchText(page, text, name, pageClockMillis(), error);
  tellChanges(*currentPage);
  return error.c_str();
}

// A mouse button of the page (MouseEvent.button) pressed on the canvas or
// released anywhere in the window, at CSS pixels of the page.
EMSCRIPTEN_KEEPALIVE void snowcaster_mouse(int button, int pressed, double x, double y) {
  PageShell& shell = *currentPage;
  const int32_t rulesButton = buttonForPageButton(button);
  Vec2 point{};
  if (rulesButton == NoButton || !worldPointAtCss(shell.renderer, x, y, point)) return;
  buttonInput(shell.page, rulesButton, pressed != 0, point);
  tellChanges(shell);
}

// A finger of the page: its phase (TouchPhase), the browser's identifier,
// what is under it (TouchTarget) and where, in CSS pixels.
EMSCRIPTEN_KEEPALIVE void snowcaster_touch(int phase, double id, int target, double x, double y) {
  PageShell& shell = *currentPage;
  Vec2 point{};
  worldPointAtCss(shell.renderer, x, y, point);
  touchInput(shell.page, static_cast<TouchPhase>(phase), static_cast<int64_t>(id),
             static_cast<TouchTarget>(target), x, y, point);
  tellChanges(shell);
}

// The page's Menu control, or the first use of a device (Hands).
EMSCRIPTEN_KEEPALIVE void snowcaster_menu() {
  escapeInput(currentPage->page, false);
  tellChanges(*currentPage);
}
EMSCRIPTEN_KEEPALIVE void snowcaster_hands(int hands) {
  useHands(currentPage->page, static_cast<Hands>(hands));
  tellChanges(*currentPage);
}

// The player's system asks for less motion (1) or no longer does (0), as
// the page's script hears it from its media query.
EMSCRIPTEN_KEEPALIVE void snowcaster_reduced_motion(int reduced) {
  currentPage->page.reducedMotion = reduced != 0;
}

// The player's game as an events file, or an empty text when it has not
// been played.
EMSCRIPTEN_KEEPALIVE const char* snowcaster_run_text() {
  std::string& text = currentPage->text;
  std::string error;
  if (!savedRunText(currentPage->page, text, error)) text.clear();
  return text.c_str();
}

// The runner's report of the run shown now.
EMSCRIPTEN_KEEPALIVE const char* snowcaster_report() {
  std::string& text = currentPage->text;
  text = reportText(shownRun(currentPage->page));
  return text.c_str();
}

// One frame now, for a test that steps the page's clock itself.
EMSCRIPTEN_KEEPALIVE int snowcaster_frame() {
  frame();
  return static_cast<int>(currentPage->page.mode);
}

}  // extern "C"

int main() {
  EmscriptenWebGLContextAttributes attributes;
  emscripten_webgl_init_context_attributes(&attributes);
  attributes.majorVersion = 2;
  attributes.minorVersion = 0;
  attributes.alpha = false;  // an opaque picture, as the desktop's window
  attributes.depth = false;
  attributes.stencil = false;
  attributes.antialias = false;  // nearest pixels, cell edges sharp
  attributes.premultipliedAlpha = false;
  const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
      emscripten_webgl_create_context(CanvasSelector, &attributes);
  if (context <= 0) {
    std::cerr << "Could not get a WebGL2 context." << std::endl;
    tellNoWebGL2();
    return 1;
  }
  emscripten_webgl_make_context_current(context);

  static PageShell shell;  // lives as long as the page
  currentPage = &shell;
  shell.renderer.init(1, 1);  // the real size follows at once
  fitCanvas(shell.renderer);
  openPage(shell.page, pageStartLevel());

  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, onKey);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, onBlur);
  emscripten_set_visibilitychange_callback(nullptr, true, onVisibility);
  emscripten_set_webglcontextlost_callback(CanvasSelector, nullptr, true, onContextLost);
  emscripten_set_webglcontextrestored_callback(CanvasSelector, nullptr, true, onContextRestored);

  tellChanges(shell);
  emscripten_set_main_loop(
      [] {
        if (browserDrivesFrames()) frame();
      },
      0, false);
  return 0;
}
