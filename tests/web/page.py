#!/usr/bin/python3
"""The page played as a player plays it, in headless chromium: keys and mouse
through the DevTools protocol, the page's clock stepped 1/60 s at a time by the
test, so that no check depends on the machine's speed.

    page.py --site build-web/site [--sim build/snowcaster-sim] [--shots DIR] CASE...
"""

import argparse
import os
import shutil
import subprocess
import sys
import tempfile
import time

import browser
from browser import Failure, cell_pixel, parse_report

SKY = (0, 0, 51)  # the clear colour, 0.2 of full blue
WHITE = (255, 255, 255)
TUTORIAL_FLOOR = [(x, y) for x in (207, 215, 225, 239) for y in (18, 19)]
STEPS_TO_LEVEL_1 = 17  # holding D from the first frame, as the playthrough does
STORM_FRAMES = 900
# Pixels of a 1920 x 1080 picture that may differ from the desktop's: 0.1 %
# of them, a few sprite edges' worth (SwiftShader and Mesa's llvmpipe differ
# by some 300 to 1,400).
EDGE_PIXELS = 2074


def check(condition, message):
    if not condition:
        raise Failure(message)


class Case:
    def __init__(self, options):
        self.options = options
        self.site = browser.Site(options.site)
        self.scratch = tempfile.mkdtemp(prefix="snowcaster-page-")

    def close(self):
        self.site.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def page(self, width, height, scale=1.0, query=""):
        """A browser on the page at CSS size width x height, with the test's clock."""
        b = browser.Browser(width, height, scale)
        try:
            b.open(self.site.url + "?testclock" + query)
        except Exception:
            b.close()
            raise
        return b

    def shot(self, b, name):
        picture = b.screenshot()
        if self.options.shots:
            picture.save(os.path.join(self.options.shots, name + ".png"))
        return picture


def start(b, x=5, y=5):
    """The click on the start screen that starts play; a corner of the
    screen, away from the box of controls."""
    check(b.evaluate("!document.getElementById('menu').hidden"), "no start screen before the first click")
    b.click(x, y)
    check(b.evaluate("document.getElementById('menu').hidden"), "the start screen stays after the click")


def click_element(b, selector):
    """A player's click in the middle of an element of the page."""
    box = b.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                     "(document.querySelector('%s').getBoundingClientRect())" % selector)
    b.click(*box)


def menu_shown(b):
    return not b.evaluate("document.getElementById('menu').hidden")


def pick_file(b, path):
    """A file picked for watching, through the page's file input."""
    document = b.send("DOM.getDocument")["root"]["nodeId"]
    node = b.send("DOM.querySelector", nodeId=document, selector="#file")["nodeId"]
    b.send("DOM.setFileInputFiles", nodeId=node, files=[os.path.abspath(path)])
    b.wait_for("document.getElementById('menu').hidden || document.getElementById('message').textContent", 30)
    message = b.evaluate("document.getElementById('message').textContent")
    check(message == "", "%s was refused: %s" % (path, message))


def watch_to_end(b):
    frames = 0
    while not menu_shown(b):
        b.step(60)
        frames += 60
        check(frames < 100000, "the watched file never ends")


def buffer_size(b):
    view = b.evaluate("snowcasterTest.view()")
    return view["width"], view["height"]


def count_pixels(picture, width, height, x0, x1, y0, y1, test):
    """How many pixels of the cells x0..x1, y0..y1 (both ends included) pass `test`."""
    left, bottom = cell_pixel(width, height, x0, y0)
    right, top = cell_pixel(width, height, x1, y1)
    n = 0
    for py in range(max(top, 0), min(bottom, height - 1) + 1):
        for px in range(max(left, 0), min(right, width - 1) + 1):
            if test(picture.pixel(px, py)):
                n += 1
    return n


def check_first_level(picture, width, height, label):
    """Level 0 as the desktop draws it: the sky, the tutorial box's white
    floor, the wizard at the start and the blue words "space or w"."""
    check((picture.width, picture.height) == (width, height),
          "%s: the screenshot is %dx%d, not the buffer's %dx%d" % (label, picture.width, picture.height, width, height))
    for cell in TUTORIAL_FLOOR:
        colour = picture.pixel(*cell_pixel(width, height, *cell))
        check(colour == WHITE, "%s: floor cell %s is %s, not white" % (label, cell, colour))
    for cell in [(150, 100), (5, 5), (245, 135)]:
        colour = picture.pixel(*cell_pixel(width, height, *cell))
        check(colour == SKY, "%s: the sky at cell %s is %s, not the clear colour" % (label, cell, colour))
    colour = picture.pixel(*cell_pixel(width, height, 50, 129))
    check(colour == SKY, "%s: a health bar is shown on the tutorial (%s)" % (label, colour))
    # The block of cells that "space or w" stands in, 53 x 7; its letters
    # cover about a quarter of it (26 % at 1920 x 1080), the wizard about
    # half of its 11 x 14 cells. Some three fifths of that is asked, in the
    # screen's pixels a cell, so that a missing or misplaced picture fails.
    text_cells = 53 * 7
    blue = count_pixels(picture, width, height, 88, 140, 42, 48,
                        lambda c: c[2] >= 150 and c[2] > c[0] + 60 and c[2] > c[1] + 30)
    per_cell = (width / 250.0) ** 2 if width / height < 250 / 140 else (height / 140.0) ** 2
    check(blue >= 0.15 * text_cells * per_cell, "%s: only %d blue text pixels in the row of \"space or w\"" % (label, blue))
    figure = count_pixels(picture, width, height, 209, 219, 20, 33,
                          lambda c: c != SKY and not (c[0] >= 210 and c[1] >= 220 and c[2] == 255))
    check(figure >= 0.3 * 11 * 14 * per_cell, "%s: only %d pixels of the wizard at the start" % (label, figure))
    return blue, figure


def case_load(case):
    """The page loads with a WebGL2 context, its title and its start screen,
    fetches nothing but its script and wasm, and logs no error."""
    with case.page(1280, 720) as b:
        check(b.evaluate("document.title") == "Winter is coming.", "the title is %r" % b.evaluate("document.title"))
        check(b.evaluate("GL.currentContext.GLctx instanceof WebGL2RenderingContext"), "no WebGL2 context")
        fetched = b.evaluate("performance.getEntriesByType('resource').map(e => new URL(e.name).pathname)")
        check(sorted(fetched) == ["/index.js", "/index.wasm"], "the page fetched %s" % fetched)
        b.step(3)
        check(parse_report(b.report())["frames"] == ["0"], "the game stepped before the first click")
        check(not b.errors(), "console errors: %s" % b.errors())
    return "WebGL2, the title, only index.js and index.wasm fetched, no console error"


def case_level0(case):
    """After the click the first level is drawn as on the desktop, at 1920 x
    1080, at 4:3 with two device pixels to a CSS pixel, and upright."""
    results = []
    for width, height, scale in [(1920, 1080, 1.0), (800, 600, 2.0), (720, 1280, 1.0)]:
        label = "%dx%d at %g" % (width, height, scale)
        with case.page(width, height, scale) as b:
            start(b)
            b.step(2)
            bw, bh = buffer_size(b)
            check((bw, bh) == (round(width * scale), round(height * scale)),
                  "%s: the drawing buffer is %dx%d" % (label, bw, bh))
            report = parse_report(b.report())
            check(report["gusts"][0] == "0", "%s: the starting click cast a gust" % label)
            check(report["frames"] == ["2"], "%s: %s frames stepped, not 2" % (label, report["frames"]))
            picture = case.shot(b, "level0-%dx%d" % (width, height))
            blue, figure = check_first_level(picture, bw, bh, label)
            check(not b.errors(), "%s: console errors: %s" % (label, b.errors()))
            results.append("%s: %d blue, %d wizard pixels" % (label, blue, figure))
    return "; ".join(results)


# Counts the page's draw calls from now on, in window.drawCalls, whatever
# kind of draw the renderer makes.
COUNT_DRAW_CALLS = """(function (gl) {
  window.drawCalls = 0;
  for (const name of ['drawArrays', 'drawElements', 'drawArraysInstanced', 'drawElementsInstanced',
                      'drawRangeElements']) {
    const draw = gl[name].bind(gl);
    gl[name] = function () { window.drawCalls += 1; return draw.apply(null, arguments); };
  }
})(GL.currentContext.GLctx)"""


def case_desktop(case):
    """The first tutorial and the heaviest level (3, some 7,550 sprites, eight
    rows of the page's record texture) drawn as the desktop's renderer draws
    them in the README's pictures: 600 idle steps, the glitter at clock 0.
    Two rasterisers may round a sprite edge that falls within a fraction of a
    pixel of a pixel's centre differently, so a few edge pixels may differ;
    a sprite misplaced, mis-sampled or missing changes thousands."""
    pictures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "levels")
    results = []
    for level in (0, 3):
        with case.page(1920, 1080, query="&level=%d" % level) as b:
            start(b)
            b.step(600)
            # The whole picture, thousands of sprites, is one draw call.
            b.evaluate(COUNT_DRAW_CALLS)
            b.evaluate("snowcasterTest.drawAt(0)")
            calls = b.evaluate("window.drawCalls")
            check(calls == 1, "level %d was drawn in %d draw calls, not 1" % (level, calls))
            page = case.shot(b, "desktop-level-%02d" % level)
            check(not b.errors(), "console errors: %s" % b.errors())
        with open(os.path.join(pictures, "level-%02d.png" % level), "rb") as f:
            desktop = browser.Picture(f.read())
        check((desktop.width, desktop.height) == (1920, 1080), "the desktop's picture is not 1920x1080")
        differ = sum(1 for y in range(1080) for x in range(1920) if page.pixel(x, y) != desktop.pixel(x, y))
        check(differ <= EDGE_PIXELS, "level %d: %d pixels differ from the desktop's picture" % (level, differ))
        results.append("level %d: one draw call, %d of 2073600 pixels differ" % (level, differ))
    return "; ".join(results)


def case_walk(case):
    """Holding D walks the wizard through the first door into level 1; one
    press walks once whatever the repeats; losing the focus lets go of D."""
    with case.page(1280, 720) as b:
        start(b)
        b.key("KeyD", True)
        for _ in range(3):  # a held key repeats; the repeats walk no faster
            b.send("Input.dispatchKeyEvent", type="keyDown", code="KeyD", key="d", autoRepeat=True,
                   windowsVirtualKeyCode=68)
        b.step(1)
        walk = parse_report(b.report())["player"][4]
        check(walk == "30", "walking with D held is %s cells a second, not 30" % walk)
        b.step(STEPS_TO_LEVEL_1 - 1)
        level = parse_report(b.report())["level"]
        check(level == ["1"], "holding D for %d steps reached level %s, not 1" % (STEPS_TO_LEVEL_1, level))
        # The page loses the focus while D is held: the key is let go.
        b.evaluate("window.dispatchEvent(new FocusEvent('blur'))")
        b.step(1)
        walk = parse_report(b.report())["player"][4]
        check(walk == "0", "after the focus went, the wizard still walks at %s" % walk)
        b.key("KeyD", False)  # a release of a key already let go changes nothing
        b.step(1)
        walk = parse_report(b.report())["player"][4]
        check(walk == "0", "a late release of D walks the wizard at %s" % walk)
        # The keys are where D sits, whatever the layout's letters: on a
        # Dvorak keyboard the key that types "d" is H's, and D's types "e".
        for code, letter, virtual, expected in [("KeyH", "d", 68, "0"), ("KeyD", "e", 69, "30")]:
            for kind in ("keyDown", "keyUp"):
                if kind == "keyUp":
                    b.step(1)
                    walk = parse_report(b.report())["player"][4]
                b.send("Input.dispatchKeyEvent", type=kind, code=code, key=letter, windowsVirtualKeyCode=virtual)
            check(walk == expected, "the key %s typing %r walks at %s, not %s" % (code, letter, walk, expected))
        check(not b.errors(), "console errors: %s" % b.errors())
    return ("level 1 after %d steps of D; repeats and a late release ignored; blur lets go; keys by position"
            % STEPS_TO_LEVEL_1)


# Frames of the page's clock for the pace case: (hertz, seconds), one after
# the other, each at its rate's whole-frame readings.
REFRESH_RATES = [(144, 2), (120, 1), (60, 1), (30, 1)]
MAX_STEPS_PER_FRAME = 4  # as the page's pace caps a late frame


def case_pace(case):
    """The shell steps the rules 60 times a second of the page's clock
    whatever the display's refresh rate (a 144 Hz screen plays no faster),
    and a frame that comes seconds late catches up a few steps and drops the
    rest."""
    # The frames at one rate, run in the page: its steps, and the most that
    # any one frame took.
    run_frames = """(function (from, hertz, count) {
      const frames = () => parseInt(/^frames (\\d+)$/m.exec(snowcasterTest.report())[1], 10);
      const first = frames();
      let last = first, most = 0;
      for (let i = 1; i <= count; ++i) {
        snowcasterTest.drawAt(from + i * 1000 / hertz);
        const now = frames();
        most = Math.max(most, now - last);
        last = now;
      }
      return [last - first, most];
    })(%r, %d, %d)"""
    results = []
    with case.page(640, 360) as b:
        start(b)
        b.step(1)
        clock = 1000.0 / 60  # the click started the run at clock 0
        for hertz, seconds in REFRESH_RATES:
            steps, most = b.evaluate(run_frames % (clock, hertz, hertz * seconds))
            clock += seconds * 1000.0
            check(steps == 60 * seconds, "%d Hz for %d s took %d steps, not %d" % (hertz, seconds, steps, 60 * seconds))
            expected_most = max(1, 60 // hertz)
            check(most == expected_most, "a frame at %d Hz took %d steps, not %d" % (hertz, most, expected_most))
            results.append("%d Hz: %d steps in %d s" % (hertz, steps, seconds))
        before = int(parse_report(b.report())["frames"][0])
        clock += 2000.0
        b.evaluate("snowcasterTest.drawAt(%r)" % clock)
        late = int(parse_report(b.report())["frames"][0]) - before
        check(late == MAX_STEPS_PER_FRAME, "a frame 2 s late took %d steps, not %d" % (late, MAX_STEPS_PER_FRAME))
        b.evaluate("snowcasterTest.drawAt(%r)" % (clock + 1000.0 / 60))
        after = int(parse_report(b.report())["frames"][0]) - before - late
        check(after == 1, "the frame after a late one took %d steps, not 1: the backlog was kept" % after)
        check(not b.errors(), "console errors: %s" % b.errors())
    return "; ".join(results) + "; a frame 2 s late: %d steps, the next 1" % late


def case_context(case):
    """The browser takes the WebGL context away and gives it back: the game
    goes on meanwhile, and draws the first level again as before."""
    with case.page(1280, 720) as b:
        start(b)
        b.step(2)
        b.evaluate("window.loser = GL.currentContext.GLctx.getExtension('WEBGL_lose_context'); loser.loseContext()")
        b.wait_for("GL.currentContext.GLctx.isContextLost()", 30)
        b.step(3)
        b.evaluate("Module.canvas.addEventListener('webglcontextrestored', () => { window.restored = true; });"
                   "loser.restoreContext()")
        b.wait_for("window.restored === true", 30)
        b.step(2)
        check(parse_report(b.report())["frames"] == ["7"], "the game did not go on while the context was away")
        blue, figure = check_first_level(case.shot(b, "context-restored"), 1280, 720, "after the context came back")
        check(not b.errors(), "console errors: %s" % b.errors())
    return "the first level drawn again after a lost context (%d blue, %d wizard pixels)" % (blue, figure)


def world_point(text, kind):
    """The first recorded mouse event of `kind` ('press left', ...): its point."""
    for line in text.splitlines():
        fields = line.split()
        if len(fields) == 6 and fields[1] == "mouse" and " ".join(fields[2:4]) == kind:
            return float(fields[4]), float(fields[5])
    raise Failure("no '%s' in the recorded run" % kind)


def css_of_cell(width, height, scale, x, y):
    bx, by = cell_pixel(round(width * scale), round(height * scale), x, y)
    return (bx + 0.5) / scale, (by + 0.5) / scale


def case_spells(case):
    """On level 4 a left drag casts wind at the world point under the cursor
    and the right button turns the floor's snow back into flakes, with the
    cursor's CSS pixels taken to the drawing buffer's at two device pixels a
    CSS pixel."""
    width, height, scale = 960, 540, 2.0
    with case.page(width, height, scale, "&level=4") as b:
        start(b)
        b.step(1)
        before = parse_report(b.report())
        check(before["level"] == ["4"], "?level=4 started on level %s" % before["level"])
        check(before["gusts"][0] == "0", "a gust before any drag")
        b.press(*css_of_cell(width, height, scale, 100, 60))
        b.step(1)
        b.release(*css_of_cell(width, height, scale, 140, 60))
        b.step(1)
        after_wind = parse_report(b.report())
        check(int(after_wind["gusts"][0]) >= 1, "the drag cast no gust: %s" % after_wind["gusts"])
        # The right button's menu is the browser's, and would cover the game.
        b.evaluate("window.addEventListener('contextmenu', e => { window.menuShown = !e.defaultPrevented; })")
        b.click(*css_of_cell(width, height, scale, 222, 38), button="right")  # the box's snowy roof
        check(b.evaluate("window.menuShown") is False, "the right button's menu was not suppressed (%s)"
              % b.evaluate("String(window.menuShown)"))
        b.step(1)
        after_snow = parse_report(b.report())
        snow_before, snow_after = int(after_wind["cells"][2]), int(after_snow["cells"][2])
        flakes_before, flakes_after = int(after_wind["snowflakes"][0]), int(after_snow["snowflakes"][0])
        check(snow_after < snow_before, "the snow cast left %d snow cells of %d" % (snow_after, snow_before))
        check(flakes_after > flakes_before, "the snow cast made no flakes (%d, then %d)" % (flakes_before, flakes_after))
        run = b.evaluate("snowcasterTest.runText()")
        for kind, cell in [("press left", (100, 60)), ("release left", (140, 60)), ("press right", (222, 38))]:
            x, y = world_point(run, kind)
            check(abs(x - cell[0] - 0.5) < 0.5 and abs(y - cell[1] - 0.5) < 0.5,
                  "the %s landed at world (%g, %g), not in cell %s" % (kind, x, y, cell))
        check(not b.errors(), "console errors: %s" % b.errors())
    return "gusts %s, snow cells %d -> %d, flakes %d -> %d" % (after_wind["gusts"][0], snow_before, snow_after,
                                                                flakes_before, flakes_after)


def case_resize(case):
    """A resize takes the drawing buffer and the view along: the whole world
    stays in view with square cells, on a square, on a wide and back on a
    16:9 window, and a cell's point under the cursor follows. The sprites'
    sizes follow too: each picture is the one a page opened at that size
    draws of the same state."""
    results = []
    resized = []
    with case.page(1280, 720) as b:
        start(b)
        b.step(1)
        for width, height in [(900, 900), (2400, 800), (1280, 720)]:
            b.resize(width, height)
            b.step(1)
            bw, bh = buffer_size(b)
            check((bw, bh) == (width, height), "after a resize to %dx%d the buffer is %dx%d" % (width, height, bw, bh))
            picture = case.shot(b, "resize-%dx%d" % (width, height))
            check_first_level(picture, bw, bh, "resized to %dx%d" % (width, height))
            # The grid's corners are on the screen.
            for cell in [(0, 0), (249, 139)]:
                px, py = cell_pixel(bw, bh, *cell)
                check(0 <= px < bw and 0 <= py < bh, "cell %s is off the %dx%d screen at %d,%d" % (cell, bw, bh, px, py))
            # Outside the grid nothing is drawn: the band beside or below it.
            sx, sy, ox, oy = browser.view_for(bw, bh)
            left_band = (ox + 1) / 2 * bw  # pixels left of the grid
            low_band = (oy + 1) / 2 * bh  # pixels below it
            band = None
            if left_band >= 4:
                band = (int(left_band / 2), bh // 2)
            elif low_band >= 4:
                band = (bw // 2, bh - 1 - int(low_band / 2))
            if band:
                colour = picture.pixel(*band)
                check(colour == SKY, "at %dx%d the band outside the grid at %s is %s" % (width, height, band, colour))
            results.append("%dx%d" % (width, height))
            resized.append((width, height, int(parse_report(b.report())["frames"][0]), picture))
        check(not b.errors(), "console errors: %s" % b.errors())
    for width, height, frames, picture in resized:
        with case.page(width, height) as b:
            start(b)
            b.step(frames)
            fresh = case.shot(b, "opened-%dx%d" % (width, height))
        differ = sum(1 for a, f in zip(picture.rows, fresh.rows) if a != f)
        check(differ == 0, "resized to %dx%d, %d rows differ from a page opened at that size" % (width, height, differ))
    return "the whole level in view at " + ", ".join(results) + ", as drawn by pages opened at those sizes"


def case_record(case):
    """A run played in the page, saved with its button, replays in the
    native runner to the page's own report; Escape neither ends it nor is
    recorded, and the click that goes on from the start screen casts nothing."""
    if not case.options.sim or not os.access(case.options.sim, os.X_OK):
        raise Failure("no native runner to replay with (--sim %s)" % case.options.sim)
    width, height = 1280, 720
    with case.page(width, height) as b:
        start(b)
        b.key("KeyD", True)
        b.step(10)
        b.key("KeyW", True)
        b.step(1)
        b.key("KeyW", False)
        b.step(12)  # level 1 by now
        b.press(*css_of_cell(width, height, 1.0, 60, 80))
        b.step(2)
        b.release(*css_of_cell(width, height, 1.0, 90, 70))
        b.step(5)
        b.click(*css_of_cell(width, height, 1.0, 120, 40), button="right")  # below level 4: nothing
        b.key("Space", True)
        b.step(1)
        b.key("Space", False)
        b.step(30)
        # The first click asked for fullscreen; Escape leaves it, and the
        # game goes on in the page.
        check(b.evaluate("!!document.fullscreenElement"), "the click that started play did not go fullscreen")
        b.key("Escape", True)
        b.key("Escape", False)
        b.step(3)
        check(not b.evaluate("document.fullscreenElement"), "Escape did not leave fullscreen")
        check(b.evaluate("document.getElementById('menu').hidden"), "leaving fullscreen stopped the game")
        frames = parse_report(b.report())["frames"]
        check(frames == ["64"], "the game did not go on after Escape: %s frames" % frames)
        b.step(20)
        # In the page Escape shows the start screen; the game waits behind it
        # and goes on with a click, which casts nothing.
        b.key("Escape", True)
        b.key("Escape", False)
        check(not b.evaluate("document.getElementById('menu').hidden"), "Escape in the page shows no start screen")
        b.step(30)
        check(parse_report(b.report())["frames"] == ["84"], "the game stepped behind the start screen")
        start(b, 5, 5)
        b.step(20)
        b.key("KeyD", False)
        b.step(7)
        for _ in range(2):  # out of fullscreen again, then to the start screen
            b.key("Escape", True)
            b.key("Escape", False)
        check(not b.evaluate("document.getElementById('menu').hidden"), "Escape in the page shows no start screen")
        page_report = b.report()
        run = b.evaluate("snowcasterTest.runText()")
        check("escape" not in run, "Escape was recorded:\n" + run)
        mice = [line for line in run.splitlines() if " mouse " in line]
        check(len(mice) == 4, "not the drag and the right click alone, but:\n" + "\n".join(mice))
        click_element(b, "#save")
        saved = os.path.join(b.downloads, "snowcaster-run.events")
        deadline = time.monotonic() + 30
        while not os.path.exists(saved) and time.monotonic() < deadline:
            time.sleep(0.05)
        check(os.path.exists(saved), "the run was not saved as a download")
        with open(saved) as f:
            text = f.read()
        check(text == run, "the saved file is not the page's run")
        native = subprocess.run([case.options.sim, "--events", saved], capture_output=True, text=True, timeout=120)
        check(native.returncode == 0, "the native runner failed: %s" % native.stderr)
        check(native.stdout == page_report,
              "the native runner's report differs from the page's:\n--- page\n%s--- native\n%s" % (page_report, native.stdout))
        frames = parse_report(page_report)["frames"][0]
        check(not b.errors(), "console errors: %s" % b.errors())
    return "%s frames on level %s, the same report natively" % (frames, parse_report(page_report)["level"][0])


def case_watch(case):
    """The start screen watches the built-in playthrough (level 1 from frame
    17), and a desktop recording picked as a file plays to the native
    runner's report; so does a file of megabytes."""
    # The first 900 frames of a desktop run that drags wind and casts snow
    # all over the level: long enough for both spells, short enough to step.
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sim", "storm.events")) as f:
        storm_text = "end %d\n" % STORM_FRAMES + f.read()
    storm = os.path.join(case.scratch, "storm.events")
    with open(storm, "w") as f:
        f.write(storm_text)
    with case.page(1280, 720) as b:
        click_element(b, "#playthrough")
        check(not menu_shown(b), "watching keeps the start screen up")
        b.step(STEPS_TO_LEVEL_1)
        level = parse_report(b.report())["level"]
        check(level == ["1"], "the playthrough is on level %s after %d frames" % (level, STEPS_TO_LEVEL_1))
        b.key("KeyA", True)  # the player's keys are not the watched run's
        b.step(1)
        check(parse_report(b.report())["player"][4] == "30", "a key changed the watched run")
        for _ in range(2):  # out of fullscreen, then to the start screen
            check(not menu_shown(b), "the first Escape stopped watching")
            b.key("Escape", True)
            b.key("Escape", False)
        check(menu_shown(b), "Escape does not stop watching")
        pick_file(b, storm)
        watch_to_end(b)
        page_report = b.report()
        check(parse_report(page_report)["frames"] == [str(STORM_FRAMES)], "the watched run took %s frames, not %d"
              % (parse_report(page_report)["frames"], STORM_FRAMES))
        # A file of megabytes, larger than the wasm's stack, goes through its
        # heap: 8 MB of comments around one key press.
        big = os.path.join(case.scratch, "big.events")
        with open(big, "w") as f:
            f.write("end 30\n" + ("# " + "x" * 97 + "\n") * 80000 + "0 key press d\n")
        pick_file(b, big)
        watch_to_end(b)
        report = parse_report(b.report())
        check(report["frames"] == ["30"] and report["player"][4] == "30",
              "the 8 MB file did not play as written: %s" % report)
        # A file that is no events file is told on the start screen, which stays.
        bad = os.path.join(case.scratch, "bad.events")
        with open(bad, "w") as f:
            f.write("0 key press d\n1 jump\n")
        document = b.send("DOM.getDocument")["root"]["nodeId"]
        node = b.send("DOM.querySelector", nodeId=document, selector="#file")["nodeId"]
        b.send("DOM.setFileInputFiles", nodeId=node, files=[bad])
        b.wait_for("document.getElementById('message').textContent", 30)
        message = b.evaluate("document.getElementById('message').textContent")
        check(message.startswith("bad.events:2: "), "the bad file is told as %r" % message)
        check(menu_shown(b), "a bad file left the start screen")
        check(not b.errors(), "console errors: %s" % b.errors())
    if case.options.sim:
        native = subprocess.run([case.options.sim, "--events", storm], capture_output=True, text=True, timeout=120)
        check(native.stdout == page_report,
              "the watched file's report differs from the native runner's:\n--- page\n%s--- native\n%s"
              % (page_report, native.stdout))
    return "the playthrough on level 1 at frame %d; %d frames of storm.events to the native report" % (
        STEPS_TO_LEVEL_1, STORM_FRAMES)


def case_playthrough(case):
    """The built-in playthrough watched from the start screen to its end
    wins the game in the page, to the native runner's report of the file it
    was built from."""
    if not case.options.sim or not os.access(case.options.sim, os.X_OK):
        raise Failure("no native runner to compare with (--sim %s)" % case.options.sim)
    playthrough = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "sim", "playthrough.events")
    native = subprocess.run([case.options.sim, "--events", playthrough], capture_output=True, text=True, timeout=120)
    check(native.returncode == 0, "the native runner failed: %s" % native.stderr)
    # A small page that still shows the start screen's buttons whole: the
    # drawing of each of the run's frames is what takes the time here.
    with case.page(800, 600) as b:
        click_element(b, "#playthrough")
        check(not menu_shown(b), "watching keeps the start screen up")
        watch_to_end(b)
        page_report = b.report()
        check(not b.errors(), "console errors: %s" % b.errors())
    check(page_report == native.stdout,
          "the playthrough watched in the page ends elsewhere than natively:\n--- page\n%s--- native\n%s"
          % (page_report, native.stdout))
    report = parse_report(page_report)
    return "%s frames to level %s, the native report" % (report["frames"][0], report["level"][0])


CASES = {name[5:]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--sim", help="the native snowcaster-sim, for the replays")
    parser.add_argument("--shots", help="a folder to keep the screenshots in")
    parser.add_argument("cases", nargs="*", help="of: " + ", ".join(CASES))
    options = parser.parse_args()
    names = options.cases or list(CASES)
    unknown = [n for n in names if n not in CASES]
    if unknown:
        parser.error("unknown case %s" % unknown)
    if options.shots:
        os.makedirs(options.shots, exist_ok=True)
    failed = 0
    case = Case(options)
    try:
        for name in names:
            try:
                print("ok %s: %s" % (name, CASES[name](case)), flush=True)
            except Failure as e:
                failed += 1
                print("FAIL %s: %s" % (name, e), flush=True)
    finally:
        case.close()
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
