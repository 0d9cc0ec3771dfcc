// The page's entry: the WebGL2 context on the canvas, the page's input
// callbacks, the calls the page's own script makes (start, watch, save), and
// the browser's frame loop. The page's script (index.html) owns the start
// screen, the file picker and the download.
#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>
#include <iostream>
#include <memory>
#include <string>

#include "run/RunReport.h"
#include "web/Page.h"
#include "web/Playthrough.h"
#include "web/WebKeys.h"
#include "webgl/WebSpriteRenderer.h"

namespace {

constexpr const char* CanvasSelector = "#canvas";

// What the page's callbacks reach: the page and the renderer that draws it,
// both living as long as the page.
struct PageShell {
  WebSpriteRenderer renderer;
  Page page;
  std::string text;  // the last text handed to the page's script, which copies it at once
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

// Tells the page's script what the game is doing now, so that it shows or
// hides its start screen.
EM_JS(void, tellPageMode, (int mode), {
  if (Module.onPageMode) Module.onPageMode(mode);
});

// Whether the browser's frames run the game: not while a test steps the
// page's clock itself and asks for each frame.
EM_JS(int, browserDrivesFrames, (), {
  return Module.testClockMillis === undefined ? 1 : 0;
});

// The level a new run starts on, as the page's address asks (?level=N).
EM_JS(int, pageStartLevel, (), {
  return Module.startLevel | 0;
});

// clang-format on

namespace {

void tellMode(const Page& page) { tellPageMode(static_cast<int>(page.mode)); }

// The drawing buffer at device pixels over the canvas's CSS size, and the
// view after it. Cheap when nothing changed, so every frame checks.
void fitCanvas(WebSpriteRenderer& renderer) {
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(CanvasSelector, &cssWidth, &cssHeight);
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

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void*) {
  Page& page = currentPage->page;
  const std::string code = e->code;
  // Escape is the browser's: in fullscreen it leaves fullscreen and the
  // game goes on; in the page it opens the start screen. The rules never
  // see it, so it neither ends a run nor is recorded.
  if (code == "Escape") {
    if (type == EMSCRIPTEN_EVENT_KEYDOWN && page.mode != PageMode::Start &&
        !emscripten_get_fullscreen_status(nullptr)) {
      openStart(page);
      tellMode(page);
    }
    return false;
  }
  const int32_t key = keyForCode(code);
  if (key == NoKey) return EM_FALSE;  // the browser's own keys keep working
  if (!e->repeat) keyInput(page, key, type == EMSCRIPTEN_EVENT_KEYDOWN);
  // Space would scroll the page.
  return page.mode == PageMode::Playing;
}

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void*) {
  PageShell& shell = *currentPage;
  const WebSpriteRenderer& view = shell.renderer;
  const int32_t button = buttonForPageButton(e->button);
  if (button == NoKey) return false;
  // The cursor comes in CSS pixels; the view maps drawing-buffer pixels.
  double cssWidth = 0.0;
  double cssHeight = 0.0;
  emscripten_get_element_css_size(CanvasSelector, &cssWidth, &cssHeight);
  if (cssWidth <= 0.0 || cssHeight <= 0.0 || view.width <= 0 || view.height <= 0) return false;
  const double x = static_cast<double>(e->targetX) * view.width / cssWidth;
  const double y = static_cast<double>(e->targetY) * view.height / cssHeight;
  // The point is taken now, from the view the player sees at this moment.
  const Vec2 point = screenToWorld(x, y, view.width, view.height, view.queue.scale, view.queue.offset);
  buttonInput(shell.page, button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, point);
  return shell.page.mode == PageMode::Playing;
}

EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
  releaseHeldKeys(currentPage->page);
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

// One frame: the canvas fitted to the page, the steps due, the drawing.
void frame() {
  PageShell& shell = *currentPage;
  fitCanvas(shell.renderer);
  const PageMode before = shell.page.mode;
  pageFrame(shell.page, pageClockMillis());
  shell.renderer.flush();
  if (shell.page.mode != before) tellMode(shell.page);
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
  tellMode(page);
}

// Watches the built-in playthrough, the game won level by level.
EMSCRIPTEN_KEEPALIVE void snowcaster_watch_playthrough() {
  Page& page = currentPage->page;
  std::string error;
  if (!watchText(page, builtInPlaythrough, "playthrough.events", pageClockMillis(), error))
    std::cerr << error << std::endl;
  tellMode(page);
}

// Watches an events file the player picked. Returns an empty text, or the
// line that tells what is wrong with the file.
EMSCRIPTEN_KEEPALIVE const char* snowcaster_watch_text(const char* text, const char* name) {
  Page& page = currentPage->page;
  std::string& error = currentPage->text;
  error.clear();
  watchText(page, text, name, pageClockMillis(), error);
  tellMode(page);
  return error.c_str();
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
    return 1;
  }
  emscripten_webgl_make_context_current(context);

  static PageShell shell;  // lives as long as the page
  currentPage = &shell;
  shell.renderer.init(1, 1);  // the real size follows at once
  fitCanvas(shell.renderer);
  openPage(shell.page, shell.renderer.queue, pageStartLevel());

  emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, onKey);
  emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, onKey);
  emscripten_set_mousedown_callback(CanvasSelector, nullptr, true, onMouse);
  emscripten_set_mouseup_callback(CanvasSelector, nullptr, true, onMouse);
  emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, true, onBlur);
  emscripten_set_webglcontextlost_callback(CanvasSelector, nullptr, true, onContextLost);
  emscripten_set_webglcontextrestored_callback(CanvasSelector, nullptr, true, onContextRestored);

  tellMode(shell.page);
  emscripten_set_main_loop(
      [] {
        if (browserDrivesFrames()) frame();
      },
      0, false);
  return 0;
}
