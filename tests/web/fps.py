#!/usr/bin/python3
"""Frames per second of the page in headless chromium (SwiftShader's WebGL2),
a measure and not a test: the page plays a level on its own clock, standing
still, and the browser's frames are counted for a while.

    fps.py --site build-web/site [--level 3] [--seconds 10] [--size 1920x1080]

It measures at the browser's own frame rate (60 a second at most, as a
display gives), with that limit off, which shows how many frames the page
could draw, and the time one frame's drawing takes to its end. The numbers
depend on the machine and its load."""

import argparse
import sys

import browser

UNCAPPED = ["--disable-gpu-vsync", "--disable-frame-rate-limit"]

# Counts the browser's frames for `seconds` after a second to settle, and
# the sprites of the last one.
COUNT = """new Promise(done => {
  let frames = 0, start = 0;
  function tick(now) {
    if (start === 0) start = now;
    if (now - start < %(ms)d) { frames++; requestAnimationFrame(tick); }
    else done({frames: frames, millis: now - start});
  }
  setTimeout(() => requestAnimationFrame(tick), 1000);
})"""


def measure(site, width, height, level, seconds, flags):
    with browser.Browser(width, height, extra_flags=flags) as b:
        b.send("Page.navigate", url=site.url + "?level=%d" % level)
        b.wait_for("typeof Module !== 'undefined' && Module.calledRun === true")
        b.click(5, 5)
        result = b.evaluate(COUNT % {"ms": seconds * 1000})
        if b.errors():
            raise browser.Failure("console errors: %s" % b.errors())
        return result["frames"] * 1000.0 / result["millis"]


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
    print("level %d at %dx%d, %d s each, headless chromium on SwiftShader:" % (options.level, width, height,
                                                                           options.seconds))
    print("  %.1f frames a second at the browser's frame rate" % capped)
    print("  %.1f frames a second with the frame-rate limit off" % uncapped)
    print("  %.1f ms to draw one frame to its end (upload, draw call, rasterising), mean of 200" % draw)
    return 0


if __name__ == "__main__":
    sys.exit(main())
