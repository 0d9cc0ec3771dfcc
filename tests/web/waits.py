#!/usr/bin/python3
"""The page's frames never wait for the graphics process, in headless
chromium: every call the page makes on its WebGL2 context is counted by a
wrapper put in before the page's own script, and the calls that wait (a
question answered only once the graphics process has done all queued before
it) may come only where errors can arise, never in a steady frame. And at
most one frame is in flight: a frame that finds the last picture unfinished
steps the game but draws nothing.

    waits.py --site build-web/site
"""

import argparse
import sys
import time

import browser
from browser import Failure, parse_report

# Every method of the context, wrapped to count its calls by name. With
# `holdFences` set the graphics process seems never to finish: every fence
# reads unsignalled.
WRAP = r"""(() => {
  const proto = WebGL2RenderingContext.prototype;
  let calls = {};
  const gl = window.snowcasterGl = {
    holdFences: false,
    take() { const taken = calls; calls = {}; return taken; },
  };
  const count = name => { calls[name] = (calls[name] || 0) + 1; };
  for (const name of Object.getOwnPropertyNames(proto)) {
    const described = Object.getOwnPropertyDescriptor(proto, name);
    if (name === 'constructor' || typeof described.value !== 'function') continue;
    const original = described.value;
    proto[name] = function (...args) {
      count(name);
      if (name === 'clientWaitSync' && args[2] !== 0) count('clientWaitSync with a timeout');
      if (gl.holdFences && name === 'getSyncParameter' && args[1] === this.SYNC_STATUS) return this.UNSIGNALED;
      if (gl.holdFences && name === 'clientWaitSync') return this.TIMEOUT_EXPIRED;
      return original.apply(this, args);
    };
  }
})();"""

# Questions the context answers from the page's side, without the graphics
# process; every other getter waits for it.
LOCAL_GETTERS = {"getExtension", "getSupportedExtensions", "getContextAttributes", "isContextLost",
                 "getSyncParameter"}
WAITING = {"readPixels", "finish", "checkFramebufferStatus", "clientWaitSync with a timeout"}

LEVEL = 3  # the heaviest level
SIZE = (800, 450)
STEADY_FROM, STEADY_FRAMES = 60, 120  # between the first and the third second
# Past the ten seconds after the first frame's check, at 60 frames a second.
AFTER_TEN_SECONDS = 610
HELD_SECONDS = 1.5


def check(condition, message):
    if not condition:
        raise Failure(message)


def waiting(calls):
    return {name: n for name, n in calls.items()
            if name in WAITING or (name.startswith(("get", "is")) and name not in LOCAL_GETTERS)}


def told(calls):
    return ", ".join("%s x%d" % (name, n) for name, n in sorted(calls.items())) or "none"


def taken(b):
    return b.evaluate("snowcasterGl.take()")


def game_frames(b):
    return int(parse_report(b.evaluate("UTF8ToString(Module._snowcaster_report())"))["frames"][0])


def test_clock_frames(b, site):
    """Under the test's clock, which asks for each frame: a check at the
    start, none in the steady frames (each drawn once, a fence after each),
    one within ten seconds after, one after a resize and one after a lost
    context came back."""
    b.open(site.url + "?testclock&level=%d" % LEVEL)
    b.click(5, 5)
    b.step(1)
    start = taken(b)
    check(start.get("getError", 0) > 0, "no error check while the page started: %s" % told(start))

    b.step(STEADY_FROM - 1)
    taken(b)
    b.step(STEADY_FRAMES)
    steady = taken(b)
    check(not waiting(steady), "%d steady frames of level %d made calls that wait for the graphics process: %s"
          % (STEADY_FRAMES, LEVEL, told(waiting(steady))))
    for name in ("drawArrays", "fenceSync"):
        check(steady.get(name, 0) == STEADY_FRAMES, "%d frames asked for made %d %s calls, not one each"
              % (STEADY_FRAMES, steady.get(name, 0), name))

    b.step(AFTER_TEN_SECONDS - STEADY_FROM - STEADY_FRAMES)
    later = taken(b)
    errors = later.get("getError", 0)
    check(0 < errors <= 3, "frames %d to %d (to ten seconds after the first check) asked getError %d times, not "
          "once a flush's calls" % (STEADY_FROM + STEADY_FRAMES + 1, AFTER_TEN_SECONDS, errors))

    b.resize(1024, 576)
    b.step(1)
    resized = taken(b)
    check(resized.get("getError", 0) > 0, "no error check in the frame after a resize: %s" % told(resized))
    b.step(1)
    after = taken(b)
    check(not waiting(after), "the second frame after a resize waited: %s" % told(waiting(after)))

    b.evaluate("window.loser = GL.currentContext.GLctx.getExtension('WEBGL_lose_context'); loser.loseContext()")
    b.wait_for("GL.currentContext.GLctx.isContextLost()", 30)
    b.evaluate("Module.canvas.addEventListener('webglcontextrestored', () => { window.restored = true; });"
               "loser.restoreContext()")
    b.wait_for("window.restored === true", 30)
    b.step(1)
    restored = taken(b)
    check(restored.get("getError", 0) > 0, "no error check after the context came back: %s" % told(restored))
    b.step(1)
    after = taken(b)
    check(not waiting(after), "the second frame after the context came back waited: %s" % told(waiting(after)))
    check(not b.errors(), "console errors: %s" % b.errors())
    return ("a check at the start, none in %d steady frames of level %d, one by ten seconds, one after a resize "
            "and after a context given back" % (STEADY_FRAMES, LEVEL))


def one_frame_in_flight(b, site):
    """The browser's own frames: while the graphics process seems never to
    finish, the game steps on and no second picture is queued; once it
    finishes, every picture drawn has its fence."""
    b.open_page(site.url + "?level=%d" % LEVEL)
    b.click(5, 5)
    b.wait_for("snowcasterGl.take().drawArrays > 0", 30)
    b.evaluate("snowcasterGl.holdFences = true; snowcasterGl.take()")
    before = game_frames(b)
    time.sleep(HELD_SECONDS)
    held = taken(b)
    stepped = game_frames(b) - before
    check(held.get("drawArrays", 0) <= 1, "%d pictures were queued behind an unfinished one in %.1f s"
          % (held.get("drawArrays", 0), HELD_SECONDS))
    check(stepped >= 30, "the game stepped %d frames in %.1f s while the graphics process was busy"
          % (stepped, HELD_SECONDS))

    b.evaluate("snowcasterGl.holdFences = false")
    time.sleep(HELD_SECONDS)
    free = taken(b)
    draws, fences = free.get("drawArrays", 0), free.get("fenceSync", 0)
    check(draws > 0, "no picture drawn in %.1f s after the graphics process finished" % HELD_SECONDS)
    check(fences == draws, "%d pictures drawn with %d fences set" % (draws, fences))
    check(not b.errors(), "console errors: %s" % b.errors())
    return "held: %d frames stepped, %d drawn; then %d drawn, each fenced" % (stepped, held.get("drawArrays", 0),
                                                                             draws)


CHECKS = [("test-clock", test_clock_frames), ("in-flight", one_frame_in_flight)]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    options = parser.parse_args()
    failed = 0
    site = browser.Site(options.site)
    try:
        with browser.Browser(*SIZE) as b:
            b.before_load(WRAP)
            for name, run in CHECKS:
                try:
                    print("ok %s: %s" % (name, run(b, site)), flush=True)
                except Failure as e:
                    failed += 1
                    print("FAIL %s: %s" % (name, e), flush=True)
    finally:
        site.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
