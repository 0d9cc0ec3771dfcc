#!/usr/bin/python3
"""Frames per second of the page in headless chromium (SwiftShader's WebGL2),
a measure and not a test: the page plays a level on its own clock, standing
still, and for a while three things are counted: the frames the page ran (the
browser's animation frames, each of which steps the game), the frames it drew
(its draw calls: a frame that finds the last picture unfinished draws none),
and the frames the browser showed with a new picture of the page (its display
compositor's frames that came after a draw, from the browser's trace); and
how long a frame keeps the page's thread, where a call that waits for the
graphics process would show.

    fps.py --site build-web/site [--level 3] [--seconds 10] [--size 1920x1080]

It measures at the browser's own frame rate (60 a second at most, as a
display gives), with that limit off, which shows how many frames the page
could draw, and the time one frame's drawing takes to its end. The numbers
depend on the machine and its load."""

import argparse
import os
import sys

import browser

UNCAPPED = ["--disable-gpu-vsync", "--disable-frame-rate-limit"]

# Put in before the page's own script: the page's draw calls counted and
# each marked in the browser's trace, and the time its animation frames take
# on the page's thread summed.
COUNT_DRAWS = """(() => {
  const proto = WebGL2RenderingContext.prototype, drawArrays = proto.drawArrays;
  window.snowcasterDraws = 0;
  proto.drawArrays = function (...args) {
    window.snowcasterDraws++;
    performance.mark('snowcaster-draw');
    return drawArrays.apply(this, args);
  };
  const requestFrame = window.requestAnimationFrame.bind(window);
  window.snowcasterBusyMillis = 0;
  window.requestAnimationFrame = callback => requestFrame(now => {
    const start = performance.now();
    try { callback(now); } finally { window.snowcasterBusyMillis += performance.now() - start; }
  });
})();"""

# Counts the browser's frames and the page's draws for `ms` after a second
# to settle, between two marks in the browser's trace.
COUNT = """new Promise(done => {
  let frames = 0, start = 0, draws = 0, busy = 0;
  function tick(now) {
    if (start === 0) {
      start = now;
      draws = window.snowcasterDraws;
      busy = window.snowcasterBusyMillis;
      console.time('snowcaster-counted');
    }
    if (now - start < %(ms)d) { frames++; requestAnimationFrame(tick); }
    else {
      console.timeEnd('snowcaster-counted');
      done({frames: frames, draws: window.snowcasterDraws - draws, millis: now - start,
            busy: window.snowcasterBusyMillis - busy});
    }
  }
  setTimeout(() => requestAnimationFrame(tick), 1000);
})"""

# The marks around the count and of each draw, and the display compositor's
# event for each frame it showed.
TRACED = "blink.console,blink.user_timing,disabled-by-default-display.framedisplayed"
COUNTED = "snowcaster-counted"
DRAWN = "snowcaster-draw"
SHOWN = "Display::FrameDisplayed"


def shown_in_count(events):
    """The display's frames between the marks around the count, and of them
    those that came after a draw of the page's since the display's frame
    before: the others showed the page's last picture again (the display
    draws when anything of the browser's changes)."""
    marks = sorted(e["ts"] for e in events if e.get("name") == COUNTED and e.get("ph") in ("b", "e"))
    if len(marks) != 2:
        raise browser.Failure("the trace holds %d of the two marks around the count" % len(marks))
    timeline = sorted((e["ts"], e["name"]) for e in events if e.get("name") in (DRAWN, SHOWN))
    shown = fresh = 0
    drawn_since = False
    for ts, name in timeline:
        if name == DRAWN:
            drawn_since = True
            continue
        if marks[0] <= ts <= marks[1]:
            shown += 1
            fresh += drawn_since
        drawn_since = False
    return shown, fresh


def measure(site, width, height, level, seconds, flags):
    """Frames a second the page ran and drew, the browser showed with a new
    picture, and the display showed at all; and the milliseconds a frame
    took on the page's thread."""
    with browser.Browser(width, height, extra_flags=flags) as b:
        b.before_load(COUNT_DRAWS)
        b.send("Page.navigate", url=site.url + "?level=%d" % level)
        b.wait_for("typeof Module !== 'undefined' && Module.calledRun === true")
        b.click(5, 5)
        result, events = b.traced(TRACED, COUNT % {"ms": seconds * 1000})
        if b.errors():
            raise browser.Failure("console errors: %s" % b.errors())
        per_second = 1000.0 / result["millis"]
        shown, fresh = shown_in_count(events)
        rates = [n * per_second for n in (result["frames"], result["draws"], fresh, shown)]
        return rates + [result["busy"] / max(result["frames"], 1)]


# Draws the same state `frames` times, each one waited for to the end by
# reading a pixel back, and gives the mean milliseconds of one: the upload,
# the draw call and SwiftShader's vertex and pixel work, without the page's
# steps or the browser's frame pacing.
DRAW = """(() => {
  const gl = GL.currentContext.GLctx, pixel = new Uint8Array(4);
  const once = () => { snowcasterTest.drawAt(0); gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel); };
  for (let i = 0; i < 10; i++) once();
  const start = performance.now();
  for (let i = 0; i < %(frames)d; i++) once();
  return (performance.now() - start) / %(frames)d;
})()"""


def measure_draw(site, width, height, level, frames):
    with browser.Browser(width, height) as b:
        b.open(site.url + "?testclock&level=%d" % level)
        b.click(5, 5)
        b.step(60)
        millis = b.evaluate(DRAW % {"frames": frames})
        if b.errors():
            raise browser.Failure("console errors: %s" % b.errors())
        return millis


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--level", type=int, default=3, help="the level to play (3, the heaviest, by default)")
    parser.add_argument("--seconds", type=int, default=10)
    parser.add_argument("--size", default="1920x1080")
    options = parser.parse_args()
    width, height = (int(n) for n in options.size.split("x"))
    site = browser.Site(options.site)
    try:
        capped = measure(site, width, height, options.level, options.seconds, [])
        uncapped = measure(site, width, height, options.level, options.seconds, UNCAPPED)
        draw = measure_draw(site, width, height, options.level, 200)
    finally:
        site.close()
    print("level %d at %dx%d, %d s each, headless chromium on SwiftShader, load %.1f on %d processors:"
          % (options.level, width, height, options.seconds, os.getloadavg()[0], os.cpu_count()))
    for label, (ran, drawn, fresh, shown, busy) in [("at the browser's frame rate", capped),
                                                    ("with the frame-rate limit off", uncapped)]:
        print("  %s, frames a second: %.1f ran, %.1f drawn, %.1f shown (of %.1f the display showed); "
              "%.1f ms a frame on the page's thread" % (label, ran, drawn, fresh, shown, busy))
    print("  %.1f ms to draw one frame to its end (upload, draw call, rasterising), mean of 200" % draw)
    return 0


if __name__ == "__main__":
    sys.exit(main())
