#!/usr/bin/python3
"""The page played as a player plays it, in headless chromium: keys and mouse
through the DevTools protocol, the page's clock stepped 1/60 s at a time by the
test, so that no check depends on the machine's speed. The cases named run one
after the other in one chromium, each page they open a fresh one.

    page.py --site build-web/site [--sim build/snowcaster-sim] [--shots DIR] CASE...
"""

import argparse
import base64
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
    """What the cases of one run share: the site's server, a scratch folder,
    and one chromium, in which each page a case opens is a fresh one."""

    def __init__(self, options):
        self.options = options
        self.site = browser.Site(options.site)
        self.scratch = tempfile.mkdtemp(prefix="snowcaster-page-")
        self.chromium = None
        self.playthrough = None  # watched_playthrough's page and notice

    def close(self):
        if self.playthrough is not None:
            self.playthrough[0].close()
        if self.chromium is not None:
            self.chromium.close()
        self.site.close()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def page(self, width, height, scale=1.0, query="", touch=False, before=None, own_browser=False):
        """A page at CSS size width x height, with the test's clock; `touch`
        a touch screen (a phone's, a tablet's), `before` a script run before
        the page's own; `own_browser` in a chromium of its own, where the
        page is in a profile as a player's is rather than in a browser
        context apart (which chromium never installs as an app, and so
        fetches no manifest for)."""
        if own_browser:
            b = browser.Browser(width, height, scale, touch=touch)
        else:
            if self.chromium is None or self.chromium.process.poll() is not None:
                self.chromium = browser.Chromium()
            b = browser.Browser(width, height, scale, touch=touch, chromium=self.chromium)
        try:
            if before:
                b.before_load(before)
            b.open(self.site.url + "?testclock" + query)
        except Exception:
            b.close()
            raise
        return b

    def shot(self, b, name):
        # The pictures kept are encoded as chromium does by default, so that
        # they compare byte for byte with those of another version.
        picture = b.screenshot(fast=not self.options.shots)
        if self.options.shots:
            picture.save(os.path.join(self.options.shots, name + ".png"))
        return picture


def start(b, x=5, y=5):
    """The click on the start screen that starts play; a corner of the
    screen, away from the box of controls."""
    check(b.evaluate("!document.getElementById('menu').hidden"), "no start screen before the first click")
    b.click(x, y)
    check(b.evaluate("document.getElementById('menu').hidden"), "the start screen stays after the click")


def in_fullscreen(b):
    """Waits until the fullscreen that the click starting play asked for is
    granted and a frame of the browser's has passed since: an Escape sent
    sooner may reach the page as a key while the browser itself is not yet
    done entering fullscreen, and leave it only with the next one."""
    b.wait_for("!!document.fullscreenElement", 30)
    b.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")


def out_of_fullscreen(b):
    """Whether the page leaves fullscreen within a while: the browser leaves
    it in its own time, not within the frames the test steps."""
    try:
        b.wait_for("!document.fullscreenElement", 30)
        return True
    except Failure:
        return False


def element_centre(b, selector):
    """The middle of an element of the page, in CSS pixels."""
    return b.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                      "(document.querySelector('%s').getBoundingClientRect())" % selector)


def click_element(b, selector):
    """A player's click in the middle of an element of the page."""
    b.click(*element_centre(b, selector))


def control(name):
    """The selector of a touch control by its accessible name."""
    return '#game [aria-label="%s"]' % name


def menu_shown(b):
    return not b.evaluate("document.getElementById('menu').hidden")


def pick_file(b, path, refused=False):
    """A file picked for watching, through the page's file input; what the
    start screen says of a file it refuses."""
    b.evaluate("document.getElementById('message').textContent = ''")  # what was said of the file before
    document = b.send("DOM.getDocument")["root"]["nodeId"]
    node = b.send("DOM.querySelector", nodeId=document, selector="#file")["nodeId"]
    b.send("DOM.setFileInputFiles", nodeId=node, files=[os.path.abspath(path)])
    b.wait_for("document.getElementById('menu').hidden || document.getElementById('message').textContent", 30)
    message = b.evaluate("document.getElementById('message').textContent")
    check(refused or message == "", "%s was refused: %s" % (path, message))
    check(not refused or menu_shown(b), "%s was refused, and the start screen went" % path)
    return message


WATCHING, ENDED = 2, 3  # the page's modes, as its script is told them


def watch_to_end(b, last_drawn=False):
    """Steps a watched run to its last frame, then through the few seconds
    its end stays on screen, to the start screen; each frame drawn, or with
    `last_drawn` the last of every second."""
    frames = 0
    while not menu_shown(b):
        b.step(60, last_drawn)
        frames += 60
        check(frames < 100000, "the watched file never ends")
    notice = b.evaluate("document.getElementById('notice').textContent")
    check("ended after" in notice, "the start screen does not say that the run ended: %r" % notice)
    return notice


def replays_natively(case, text, page_report, label):
    """The run's events file replayed by the native runner ends in the
    page's report."""
    if not case.options.sim or not os.access(case.options.sim, os.X_OK):
        raise Failure("no native runner to replay with (--sim %s)" % case.options.sim)
    path = os.path.join(case.scratch, label + ".events")
    with open(path, "w") as f:
        f.write(text)
    native = subprocess.run([case.options.sim, "--events", path], capture_output=True, text=True, timeout=120)
    check(native.returncode == 0, "%s: the native runner failed: %s" % (label, native.stderr))
    check(native.stdout == page_report, "%s: the native runner's report differs from the page's:\n--- page\n%s"
          "--- native\n%s" % (label, page_report, native.stdout))


def downloaded_run(b):
    """The text of the run Save this run downloaded, once it is there."""
    saved = os.path.join(b.downloads, "snowcaster-run.events")
    deadline = time.monotonic() + 30
    while not os.path.exists(saved) and time.monotonic() < deadline:
        time.sleep(0.05)
    check(os.path.exists(saved), "the run was not saved as a download")
    with open(saved) as f:
        return f.read()


def check_start_screen_fits(b, label):
    """Nothing of the start screen is cut off: its box starts inside the
    window and is no wider, and where the window is too short the screen
    scrolls to the box's end."""
    fits = b.evaluate("""(() => {
      const menu = document.getElementById('menu'), box = document.getElementById('box');
      menu.scrollTop = 0;
      const top = box.getBoundingClientRect().top;
      const parts = Array.from(box.querySelectorAll('h1, p, button, table')).filter(e => e.offsetParent);
      const wide = parts.filter(e => { const r = e.getBoundingClientRect();
                                       return r.left < -0.5 || r.right > innerWidth + 0.5; })
                        .map(e => e.id || e.tagName);
      menu.scrollTop = menu.scrollHeight;
      const bottom = box.getBoundingClientRect().bottom;
      menu.scrollTop = 0;
      return {top: top, bottom: bottom, height: innerHeight, wide: wide};
    })()""")
    check(fits["top"] >= 0, "%s: the start screen's top is cut off (%g)" % (label, fits["top"]))
    check(fits["bottom"] <= fits["height"] + 0.5, "%s: the start screen's end cannot be scrolled to (%g of %g)"
          % (label, fits["bottom"], fits["height"]))
    check(not fits["wide"], "%s: wider than the window: %s" % (label, fits["wide"]))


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
    fetches nothing but its script and wasm and the manifest and icon its
    head names, and logs no error."""
    with case.page(1280, 720, own_browser=True) as b:
        check(b.evaluate("document.title") == "Winter is coming.", "the title is %r" % b.evaluate("document.title"))
        check(b.evaluate("GL.currentContext.GLctx instanceof WebGL2RenderingContext"), "no WebGL2 context")
        # The browser fetches the icon for the tab and again for the manifest,
        # both when it gets to them, which may be after the first frame.
        b.wait_for("performance.getEntriesByType('resource').some(e => new URL(e.name).pathname == '/icon-192.png')")
        fetched = b.evaluate("performance.getEntriesByType('resource').map(e => new URL(e.name).pathname)")
        check(sorted(set(fetched)) == ["/icon-192.png", "/index.js", "/index.wasm", "/manifest.webmanifest"] and
              fetched.count("/index.js") == fetched.count("/index.wasm") == 1, "the page fetched %s" % fetched)
        b.step(3)
        check(parse_report(b.report())["frames"] == ["0"], "the game stepped before the first click")
        # The start screen in the game's words: the snow spell as the rules
        # cast it, and the way out of the credits.
        words = " ".join(b.evaluate("document.getElementById('box').innerText").split())
        for phrase in ["right button", "from the second tutorial on: turns the snow within five cells of the "
                       "cursor back into falling flakes", "the way out of the credits", "Escape", "Start or Back"]:
            check(phrase in words, "the start screen does not say %r:\n%s" % (phrase, words))
        check(not b.errors(), "console errors: %s" % b.errors())
    return "WebGL2, the title, only index.js, index.wasm, the manifest and the icon fetched, the start screen's words, " \
        "no console error"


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
    them in the levels' pictures (docs/levels.md): 600 idle steps, the
    glitter at clock 0. Two rasterisers may round a sprite edge that falls
    within a fraction of a pixel of a pixel's centre differently, so a few
    edge pixels may differ; a sprite misplaced, mis-sampled or missing
    changes thousands."""
    pictures = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "docs", "levels")
    results = []
    for level in (0, 3):
        with case.page(1920, 1080, query="&level=%d" % level) as b:
            start(b)
            # The steps drawn a pixel a cell, a fraction of SwiftShader's time
            # at the full size, to which the page goes back for the picture
            # (the resize case holds a resized page to a page opened at that
            # size, row for row).
            b.resize(250, 140)
            b.step(600)
            b.resize(1920, 1080)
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
        differ = browser.differing_pixels(page, desktop)
        check(differ <= EDGE_PIXELS, "level %d: %d pixels differ from the desktop's picture" % (level, differ))
        results.append("level %d: one draw call, %d of 2073600 pixels differ" % (level, differ))
    return "; ".join(results)


def case_walk(case):
    """The keyboard alone: Tab reaches every button of the start screen and
    shows where it is, and Enter on Play, which has the focus, starts play.
    Holding D walks the wizard through the first door into level 1; one
    press walks once whatever the repeats; losing the focus lets go of D."""
    with case.page(1280, 720) as b:
        focused = lambda: b.evaluate("(e => [e.id, getComputedStyle(e).outlineStyle])(document.activeElement)")
        check(focused()[0] == "go", "Play does not have the focus as the start screen opens: %s" % focused())
        reached = {}
        for _ in range(6):
            b.tap_key("Tab")
            name, outline = focused()
            reached[name] = outline
        for name in ["playthrough", "pick", "save", "go"]:
            check(name in reached, "Tab does not reach #%s (it reached %s)" % (name, sorted(reached)))
            check(reached[name] != "none", "#%s shows no focus" % name)
        while focused()[0] != "go":
            b.tap_key("Tab")
        b.tap_key("Enter")
        check(not menu_shown(b), "Enter on Play did not start play")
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
    return ("Tab reaches %s, Enter plays; level 1 after %d steps of D; repeats and a late release ignored; "
            "blur lets go; keys by position" % (", ".join(sorted(reached)), STEPS_TO_LEVEL_1))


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
        check(b.evaluate("document.getElementById('alert').hidden"), "a context given back is told as lost")
        # Lost for good: after a while the page says so.
        b.evaluate("loser.loseContext()")
        b.wait_for("!document.getElementById('lost').hidden", 30)
        text = b.evaluate("document.getElementById('alert').innerText")
        check("has not come back" in text and "Reloading" in text, "the lost picture is told as %r" % text)
        check(not b.errors(), "console errors: %s" % b.errors())
    return ("the first level drawn again after a lost context (%d blue, %d wizard pixels); one lost for good "
            "is told" % (blue, figure))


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
        # Let go over something else than the canvas (here an element over
        # it): the window hears the release.
        b.evaluate("window.cover = document.body.appendChild(document.createElement('div'));"
                   "cover.style.cssText = 'position: fixed; inset: 0; z-index: 9'")
        b.release(*css_of_cell(width, height, scale, 140, 60))
        b.evaluate("cover.remove()")
        b.step(1)
        after_wind = parse_report(b.report())
        check(int(after_wind["gusts"][0]) >= 1, "the drag let go off the canvas cast no gust: %s" % after_wind["gusts"])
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
        check(out_of_fullscreen(b), "Escape did not leave fullscreen")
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
        in_fullscreen(b)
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
        check(downloaded_run(b) == run, "the saved file is not the page's run")
        replays_natively(case, run, page_report, "record")
        frames = parse_report(page_report)["frames"][0]
        check(not b.errors(), "console errors: %s" % b.errors())
    return "%s frames on level %s, the same report natively" % (frames, parse_report(page_report)["level"][0])


def case_watch(case):
    """The start screen watches the built-in playthrough (level 1 from frame
    17), and a desktop recording picked as a file plays to the native
    runner's report, its end held on screen until a click; so does a file of
    megabytes, its end held until the start screen comes by itself. A file
    that is no run, or holds nothing, is told on the start screen."""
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
        in_fullscreen(b)
        for _ in range(2):  # out of fullscreen, then to the start screen
            check(not menu_shown(b), "the first Escape stopped watching")
            b.key("Escape", True)
            b.key("Escape", False)
        check(menu_shown(b), "Escape does not stop watching")
        pick_file(b, storm)
        while b.evaluate("snowcasterTest.mode()") == WATCHING:
            b.step(60)
        page_report = b.report()
        check(parse_report(page_report)["frames"] == [str(STORM_FRAMES)], "the watched run took %s frames, not %d"
              % (parse_report(page_report)["frames"], STORM_FRAMES))
        # Its end stays on screen, the game going on, the report at the run's
        # last frame; a click brings the start screen at once.
        b.step(60)
        check(b.evaluate("snowcasterTest.mode()") == ENDED and not menu_shown(b),
              "the start screen came back at once after the run's last frame")
        check(b.report() == page_report, "the report moved past the run's last frame")
        b.click(5, 5)
        check(menu_shown(b), "a click on the run's end did not bring back the start screen")
        notice = b.evaluate("document.getElementById('notice').textContent")
        check(notice == "The run you watched, storm.events, ended after 15 s.", "the end is told as %r" % notice)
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
        # Files that are no run, or hold nothing, are told for the player.
        for name, text, told in [("bad.events", "0 key press d\n1 jump\n",
                                  "bad.events is not a Snowcaster run\nline 2: expected 'key' or 'mouse' after "
                                  "the frame"),
                                 ("empty.events", "", "empty.events holds no events: there is nothing to watch")]:
            path = os.path.join(case.scratch, name)
            with open(path, "w") as f:
                f.write(text)
            message = pick_file(b, path, refused=True)
            check(message == told, "%s is told as %r" % (name, message))
        check(not b.errors(), "console errors: %s" % b.errors())
    replays_natively(case, storm_text, page_report, "storm")
    return ("the playthrough on level 1 at frame %d; %d frames of storm.events to the native report, its end held "
            "until a click" % (STEPS_TO_LEVEL_1, STORM_FRAMES))


def watched_playthrough(case):
    """A page that watched the built-in playthrough from the start screen to
    its end, left at 844 x 390 (a phone held sideways), and the start
    screen's notice then. Watched once for all the cases of a run that check
    its end, which share the page. Its 18,659 frames are stepped, and the
    last of every second drawn (311 pictures of every level): each frame
    drawn was minutes of SwiftShader's time, for pictures that no check
    looks at, where what the cases check is the run's end."""
    if case.playthrough is None:
        b = case.page(844, 390)
        try:
            click_element(b, "#playthrough")
            check(not menu_shown(b), "watching keeps the start screen up")
            notice = watch_to_end(b, last_drawn=True)
        except Exception:
            b.close()
            raise
        case.playthrough = (b, notice)
    return case.playthrough


def case_playthrough(case):
    """The built-in playthrough watched from the start screen to its end
    wins the game in the page, to the native runner's report of the file it
    was built from."""
    if not case.options.sim or not os.access(case.options.sim, os.X_OK):
        raise Failure("no native runner to compare with (--sim %s)" % case.options.sim)
    playthrough = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "playthrough.events")
    native = subprocess.run([case.options.sim, "--events", playthrough], capture_output=True, text=True, timeout=120)
    check(native.returncode == 0, "the native runner failed: %s" % native.stderr)
    b, notice = watched_playthrough(case)
    page_report = b.report()
    check(not b.errors(), "console errors: %s" % b.errors())
    check(page_report == native.stdout,
          "the playthrough watched in the page ends elsewhere than natively:\n--- page\n%s--- native\n%s"
          % (page_report, native.stdout))
    report = parse_report(page_report)
    return "%s frames to level %s, the native report; %r" % (report["frames"][0], report["level"][0], notice)


# The touch controls in their order, by the names a screen reader reads.
CONTROL_NAMES = ["Walk left", "Walk right", "Jump", "Snow spell", "Menu"]
# What each touch control is, where it is and what a finger's gestures
# there do.
CONTROLS = """Array.from(document.querySelectorAll('#game .control')).map(c => {
  const r = c.getBoundingClientRect();
  return {name: c.getAttribute('aria-label'), tag: c.tagName, shown: !c.hidden, left: r.left, top: r.top,
          right: r.right, bottom: r.bottom, touchAction: getComputedStyle(c).touchAction};
})"""
# Keeps, for every touch event on the game, whether its default was
# prevented: no scroll, zoom, refresh or menu may answer a finger there.
RECORD_TOUCH_DEFAULTS = """(() => {
  window.touchDefaults = {};
  for (const type of ['touchstart', 'touchmove', 'touchend', 'touchcancel'])
    window.addEventListener(type, e => {
      if (!e.target.closest || !e.target.closest('#game')) return;
      (touchDefaults[type] = touchDefaults[type] || []).push(e.defaultPrevented);
    });
})()"""


def check_touch_defaults(b, label):
    defaults = b.evaluate("touchDefaults")
    for kind in ("touchstart", "touchmove", "touchend"):
        check(defaults.get(kind) and all(defaults[kind]), "%s: a %s on the game kept its default: %s"
              % (label, kind, defaults.get(kind)))
    check(not any(defaults.get("touchcancel", [])), "%s: a touchcancel was cancelled" % label)
    for selector in ("canvas", "#game"):
        action = b.evaluate("getComputedStyle(document.querySelector('%s')).touchAction" % selector)
        check(action == "none", "%s: %s lets the browser take gestures (touch-action %s)" % (label, selector, action))
    select = b.evaluate("getComputedStyle(document.body).userSelect")
    check(select == "none", "%s: the page's text can be selected (%s)" % (label, select))


def world_rect_css(b, scale):
    """The world's rectangle on the page in CSS pixels: left, top, right, bottom."""
    bw, bh = buffer_size(b)
    left, bottom = cell_pixel(bw, bh, 0, 0)
    right, top = cell_pixel(bw, bh, 249, 139)
    half = (right - left) / 249.0 / 2.0
    return (left - half) / scale, (top - half) / scale, (right + half) / scale, (bottom + half) / scale


def recorded_mice(run):
    """The recorded mouse events: (frame, action, button, x, y)."""
    mice = []
    for line in run.splitlines():
        f = line.split()
        if len(f) == 6 and f[1] == "mouse":
            mice.append((int(f[0]), f[2], f[3], float(f[4]), float(f[5])))
    return mice


def in_cell(point, cell):
    return abs(point[0] - cell[0] - 0.5) < 0.5 and abs(point[1] - cell[1] - 0.5) < 0.5


def case_touch(case):
    """A phone held sideways, 844 x 390 CSS pixels at 3 device pixels each,
    played by touch alone: a tap on Play; the controls, real elements with
    their names, shown at the first touch (the mouse events the browser
    makes up after it hide nothing) in the bands beside the world, the
    picture under them the one a mouse's page draws; Walk right held into
    level 1, Jump on the way, a drag on the world casting wind while walking,
    a tap casting the random gust at its press point, a drag the browser
    cancels casting nothing; no gesture's default left on; Menu, and the run
    saved by a tap replaying natively to the page's report."""
    width, height, scale = 844, 390, 3.0
    with case.page(width, height, scale, touch=True) as b:
        check_start_screen_fits(b, "%dx%d" % (width, height))
        b.evaluate(RECORD_TOUCH_DEFAULTS)
        b.tap(*element_centre(b, "#go"))
        check(not menu_shown(b), "a tap on Play left the start screen up")
        b.step(2)
        controls = b.evaluate(CONTROLS)
        check([c["name"] for c in controls] == CONTROL_NAMES, "the touch controls are %s" % controls)
        left, top, right, bottom = world_rect_css(b, scale)
        for c in controls:
            expected = c["name"] != "Snow spell"  # from the second tutorial on
            check(c["tag"] == "BUTTON", "%s is a %s, not a button" % (c["name"], c["tag"]))
            check(c["shown"] == expected, "%s is %s on the first level" % (c["name"], "shown" if c["shown"] else "hidden"))
            if not c["shown"]:
                continue
            check(c["right"] - c["left"] >= 48, "%s is %g px wide, too small for a thumb" % (c["name"], c["right"] - c["left"]))
            check(c["right"] <= left + 0.5 or c["left"] >= right - 0.5, "%s lies over the world (%g..%g, the world %g..%g)"
                  % (c["name"], c["left"], c["right"], left, right))
            check(c["touchAction"] == "none", "%s lets the browser take gestures" % c["name"])
        # The picture under the controls is the game's as a mouse's page
        # draws it.
        b.evaluate("for (const c of document.querySelectorAll('#game .control')) c.style.visibility = 'hidden'")
        touched = case.shot(b, "touch-level0")
        b.evaluate("for (const c of document.querySelectorAll('#game .control')) c.style.visibility = ''")
        with case.page(width, height, scale) as m:
            start(m)
            m.step(2)
            moused = case.shot(m, "mouse-level0")
        if touched.png != moused.png:
            differ = sum(1 for a, z in zip(touched.rows, moused.rows) if a != z)
            raise Failure("under the touch controls %d rows differ from a mouse's page" % differ)

        walk = element_centre(b, control("Walk right"))
        b.finger_down(1, *walk)
        b.step(STEPS_TO_LEVEL_1)
        report = parse_report(b.report())
        check(report["level"] == ["1"], "Walk right held %d steps reached level %s, not 1" % (STEPS_TO_LEVEL_1, report["level"]))
        b.finger_down(2, *element_centre(b, control("Jump")))
        b.step(1)
        b.finger_up(2)
        jump = float(parse_report(b.report())["player"][3])
        check(jump > 0, "Jump did not jump (vertical speed %g)" % jump)
        # A drag on the world while walking, a tap with a finger's jitter,
        # and a drag the browser takes away.
        drag = [css_of_cell(width, height, scale, 60, 80), css_of_cell(width, height, scale, 90, 70)]
        b.finger_down(3, *drag[0])
        b.step(2)
        b.finger_move(3, *drag[1])
        b.step(1)
        check(parse_report(b.report())["player"][4] == "30", "dragging stopped the walk")
        b.finger_up(3)
        b.step(1)
        check(int(parse_report(b.report())["gusts"][0]) >= 1, "the drag cast no gust")
        tap = css_of_cell(width, height, scale, 120, 40)
        b.finger_down(4, *tap)
        b.finger_move(4, tap[0] + 3, tap[1] - 2)
        b.finger_up(4)
        b.step(1)
        b.finger_down(5, *drag[0])
        b.step(1)
        b.fingers_cancelled()
        b.step(1)
        check(parse_report(b.report())["player"][4] == "0", "the cancelled fingers left the wizard walking")
        check_touch_defaults(b, "sideways")
        run = b.evaluate("snowcasterTest.runText()")
        mice = recorded_mice(run)
        check([(a, k) for _, a, k, _, _ in mice] == [("press", "left"), ("release", "left")] * 2 + [("press", "left")],
              "not a drag, a tap and a press cut off, but:\n%s" % "\n".join(map(str, mice)))
        for (frame, action, _, x, y), cell in zip(mice, [(60, 80), (90, 70), (120, 40), (120, 40), (60, 80)]):
            check(in_cell((x, y), cell), "the %s at frame %d landed at world (%g, %g), not in cell %s"
                  % (action, frame, x, y, cell))
        check((mice[2][3], mice[2][4]) == (mice[3][3], mice[3][4]), "the tap's jitter made a gust of its own")
        b.tap(*element_centre(b, control("Menu")))
        check(menu_shown(b), "Menu did not open the start screen")
        check(b.evaluate("document.getElementById('go').textContent") == "Play on", "the start screen offers no Play on")
        page_report = b.report()
        b.tap(*element_centre(b, "#save"))
        check(downloaded_run(b) == run, "the saved file is not the page's run")
        check(not b.errors(), "console errors: %s" % b.errors())
    replays_natively(case, run, page_report, "touch")
    return "level 1 by Walk right, a jump, a drag and a tap as the mouse's events; saved and replayed natively"


def case_upright(case):
    """A phone held upright, 390 x 844 CSS pixels at 3 device pixels each, on
    the second tutorial: the start screen's buttons by touch (the playthrough
    watched, Menu back, Play), the controls in the band below the world, the
    line asking to turn the device sideways above it, and the snow spell by
    touch turning the snowy roof into flakes."""
    width, height, scale = 390, 844, 3.0
    with case.page(width, height, scale, "&level=4", touch=True) as b:
        check_start_screen_fits(b, "%dx%d" % (width, height))
        b.evaluate(RECORD_TOUCH_DEFAULTS)
        b.tap(*element_centre(b, "#playthrough"))
        check(not menu_shown(b), "a tap on Watch the playthrough left the start screen up")
        b.step(5)
        b.tap(*element_centre(b, control("Menu")))
        check(menu_shown(b), "Menu does not stop watching")
        b.tap(*element_centre(b, "#go"))
        check(not menu_shown(b), "a tap on Play left the start screen up")
        b.step(1)
        left, top, right, bottom = world_rect_css(b, scale)
        for c in b.evaluate(CONTROLS):
            check(c["shown"], "%s is hidden on the second tutorial" % c["name"])
            check(c["top"] >= bottom - 0.5 or c["bottom"] <= top + 0.5, "%s lies over the world" % c["name"])
            if c["name"] != "Menu":
                check(c["top"] >= bottom - 0.5, "%s is not in the band below the world" % c["name"])
        line = b.evaluate("(e => [e.innerText, e.getBoundingClientRect().bottom])(document.getElementById('sideways'))")
        check("sideways" in line[0] and line[1] <= top, "the upright phone is not asked to turn: %s" % line)
        before = parse_report(b.report())
        snow = element_centre(b, control("Snow spell"))
        b.tap(*snow)
        check(b.evaluate("document.querySelector('%s').getAttribute('aria-pressed')" % control("Snow spell")) == "true",
              "the snow spell's control does not show it is on")
        roof = css_of_cell(width, height, scale, 222, 38)  # the box's snowy roof
        b.finger_down(7, *roof)
        b.finger_move(7, roof[0] + 2, roof[1] + 1)  # a finger's jitter
        b.finger_up(7)
        b.step(1)
        after = parse_report(b.report())
        check(int(after["cells"][2]) < int(before["cells"][2]), "the snow spell by touch cleared no snow")
        check(int(after["snowflakes"][0]) > int(before["snowflakes"][0]), "the snow spell by touch made no flakes")
        mice = recorded_mice(b.evaluate("snowcasterTest.runText()"))
        check([m[1:3] for m in mice] == [("press", "right"), ("release", "right")], "the snow spell by touch is %s" % mice)
        check_touch_defaults(b, "upright")
        check(not b.errors(), "console errors: %s" % b.errors())
    return "the buttons by touch, the controls below the world, the line to turn sideways, snow cells %s -> %s" % (
        before["cells"][2], after["cells"][2])


def element_rect(b, selector):
    """An element's box on the page in CSS pixels: left, top, right, bottom."""
    return b.evaluate("(r => [r.left, r.top, r.right, r.bottom])(document.querySelector('%s')"
                      ".getBoundingClientRect())" % selector)


def centre_of(rect):
    return (rect[0] + rect[2]) / 2, (rect[1] + rect[3]) / 2


def shot_of(b, rect, margin=0):
    """A screenshot of a rectangle of the page, given in CSS pixels, with
    `margin` CSS pixels round it, decoded; taken once the page has drawn
    what changed before, which a screenshot alone does not wait for."""
    b.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")
    left, top, right, bottom = rect
    clip = {"x": left - margin, "y": top - margin, "width": right - left + 2 * margin,
            "height": bottom - top + 2 * margin, "scale": 1}
    return browser.Picture(base64.b64decode(b.send("Page.captureScreenshot", format="png", clip=clip)["data"]))


def keep_shot(case, b, name):
    """The whole page as a PNG in the shots folder, for a person to look at;
    not decoded."""
    if case.options.shots:
        with open(os.path.join(case.options.shots, name + ".png"), "wb") as f:
            f.write(base64.b64decode(b.send("Page.captureScreenshot", format="png")["data"]))


def recorded_keys(run):
    """The recorded key events: (frame, action, key)."""
    return [(int(f[0]), f[2], f[3]) for f in (line.split() for line in run.splitlines())
            if len(f) == 4 and f[1] == "key"]


def walk_speed(b):
    return parse_report(b.report())["player"][4]


def case_thumb(case):
    """Controls that stay under the thumb. On a phone held sideways (844 x
    390 at 3 device pixels), a thumb rocked from Walk right down to Walk left
    through the gap between them turns the wizard and never stops it, the
    control it holds told pressed to a screen reader, the other not, and
    lifted over the world it casts nothing. On a 16:10 touch screen (1280 x
    800), where the controls lie over the world and move up at level 1, a
    thumb holding Walk right through level 0's door walks on after sliding 10
    px within where the control was."""
    with case.page(844, 390, 3.0, touch=True) as b:
        b.tap(*element_centre(b, "#go"))
        b.step(2)
        right = element_rect(b, control("Walk right"))
        left = element_rect(b, control("Walk left"))
        check(right[3] < left[1], "Walk right is not above Walk left: %s, %s" % (right, left))
        pressed = lambda: [b.evaluate("document.querySelector('%s').getAttribute('aria-pressed')" % control(name))
                           for name in ("Walk left", "Walk right", "Jump")]
        x = (right[0] + right[2]) / 2
        b.finger_down(1, x, (right[1] + right[3]) / 2)
        b.step(1)
        check(pressed() == [None, "true", None], "Walk right held is told as %s" % pressed())
        # Down the middle of both: the lower edge of Walk right, the gap,
        # the upper edge of Walk left, its middle; a step at each.
        path = [right[3] - 2, (right[3] + left[1]) / 2, left[1] + 2, (left[1] + left[3]) / 2]
        speeds = []
        for y in path:
            b.finger_move(1, x, y)
            b.step(1)
            speeds.append(walk_speed(b))
        check(b.evaluate("document.elementFromPoint(%r, %r) === Module.canvas" % (x, path[1])),
              "the gap between the walks is not the world's")
        check(speeds == ["30", "30", "-30", "-30"], "rocked from Walk right to Walk left the walk went %s, not "
              "30 until Walk left and then -30" % speeds)
        check(pressed() == ["true", None, None], "Walk left held is told as %s" % pressed())
        b.finger_move(1, x + 200, path[-1] - 100)  # over the world
        b.step(1)
        check(walk_speed(b) == "-30", "the thumb slid over the world let go of Walk left")
        b.finger_up(1)
        b.step(1)
        check(walk_speed(b) == "0" and pressed() == [None, None, None], "the thumb lifted and the walk goes on")
        run = b.evaluate("snowcasterTest.runText()")
        keys = recorded_keys(run)
        check([k[1:] for k in keys] == [("press", "d"), ("release", "d"), ("press", "a"), ("release", "a")]
              and keys[1][0] == keys[2][0], "the slide is recorded as %s, not the walk turning in one frame" % keys)
        check(not recorded_mice(run), "a thumb on the controls cast: %s" % recorded_mice(run))
        check(not b.errors(), "console errors: %s" % b.errors())
    with case.page(1280, 800, touch=True) as b:
        b.tap(*element_centre(b, "#go"))
        b.step(1)
        was = element_rect(b, control("Walk right"))
        thumb = centre_of(was)
        b.finger_down(1, *thumb)
        b.step(STEPS_TO_LEVEL_1)
        check(parse_report(b.report())["level"] == ["1"], "Walk right held did not reach level 1")
        now = element_rect(b, control("Walk right"))
        check(now[3] < thumb[1], "on level 1 Walk right did not move up from under the thumb: %s, then %s"
              % (was, now))
        b.finger_move(1, thumb[0] + 10, thumb[1])
        b.step(5)
        check(walk_speed(b) == "30", "the thumb slid 10 px where Walk right was let go of the walk")
        check(not b.errors(), "console errors: %s" % b.errors())
    return "the walk turned in frame %d without a stop; Walk right moved from y %g to %g and its thumb walked on" % (
        keys[1][0], was[1], now[1])


RING = (255, 211, 106)  # the focus ring's colour, #ffd36a


def ring_pixels(picture):
    return sum(1 for y in range(picture.height) for x in range(picture.width)
               if all(abs(c - r) <= 24 for c, r in zip(picture.pixel(x, y), RING)))


def check_buttons_fit_a_finger(b, label):
    small = b.evaluate("""Array.from(document.querySelectorAll('#box button')).filter(e => e.offsetParent)
      .map(e => { const r = e.getBoundingClientRect(); return [e.textContent, r.width, r.height]; })
      .filter(([, w, h]) => w < 48 || h < 48)""")
    check(not small, "%s: buttons smaller than a finger's 48 px: %s" % (label, small))


SCREENS = [(844, 390, 3.0), (390, 844, 3.0), (1024, 768, 2.0), (1280, 800, 1.0), (1920, 1080, 1.0)]


def case_screens(case):
    """The page on five touch screens, from a phone held either way to a
    1080p touch monitor. Before any key or touch, and when a tap on Menu
    brings the start screen back, Play wears its focus ring (gone once it
    loses the focus); the start screen's buttons are at least
    48 CSS px both ways; a walk and the jump held by fingers are lit, in
    their pixels, and the same let go again; and after the game, the start
    screen shows its time and the level it finished."""
    results = []
    for width, height, scale in SCREENS:
        label = "%dx%d" % (width, height)
        with case.page(width, height, scale, touch=True) as b:
            # A headless page never has the focus a browser's open tab has.
            b.send("Emulation.setFocusEmulationEnabled", enabled=True)
            b.wait_for("document.hasFocus()", 30)
            go = element_rect(b, "#go")
            ringed = ring_pixels(shot_of(b, go, 6))
            keep_shot(case, b, "focus-" + label)
            check(ringed >= 2 * (go[2] - go[0]), "%s: Play shows no focus ring as the page opens (%d pixels of "
                  "its colour)" % (label, ringed))
            b.evaluate("document.activeElement.blur()")
            check(ring_pixels(shot_of(b, go, 6)) == 0, "%s: the ring's colour is round Play without the focus"
                  % label)
            check_buttons_fit_a_finger(b, label)
            b.tap(*element_centre(b, "#go"))
            b.step(2)
            boxes = [element_rect(b, control(name)) for name in ("Walk right", "Jump")]
            unheld = [shot_of(b, box) for box in boxes]
            # No step while the fingers are down: the game's picture under
            # the controls stays the same, only the controls change.
            b.finger_down(1, *centre_of(boxes[0]))
            b.finger_down(2, *centre_of(boxes[1]))
            held = [shot_of(b, box) for box in boxes]
            keep_shot(case, b, "held-" + label)
            b.finger_up(1)
            b.finger_up(2)
            again = [shot_of(b, box) for box in boxes]
            for name, u, h, a in zip(("Walk right", "Jump"), unheld, held, again):
                differ = sum(1 for p, q in zip(u.rows, h.rows) if p != q)
                check(differ > 0.5 * len(u.rows), "%s: %s held differs from %s let go in only %d of %d rows"
                      % (label, name, name, differ, len(u.rows)))
                check(a.rows == u.rows, "%s: %s let go does not look as before it was held" % (label, name))
            b.finger_down(1, *centre_of(boxes[0]))
            b.step(STEPS_TO_LEVEL_1 + 3)
            b.finger_up(1)
            b.tap(*element_centre(b, control("Menu")))
            check(menu_shown(b), "%s: Menu did not open the start screen" % label)
            check(ring_pixels(shot_of(b, element_rect(b, "#go"), 6)) > 0,
                  "%s: Play shows no focus ring when a tap on Menu opens the start screen" % label)
            times = b.evaluate("[document.getElementById('runtime').textContent, "
                               "Array.from(document.querySelectorAll('#splits li')).map(e => e.textContent)]")
            check(times == ["Your game's time: 0:00.36, on level 1", ["level 0 in 0:00.31"]],
                  "%s: the start screen shows the game's time as %s" % (label, times))
            check_buttons_fit_a_finger(b, label + " after a game")
            check_start_screen_fits(b, label)
            keep_shot(case, b, "start-after-game-" + label)
            check(not b.errors(), "%s: console errors: %s" % (label, b.errors()))
            results.append("%s: %d ring pixels" % (label, ringed))
    return "; ".join(results) + "; buttons 48 px and more, held controls lit, the game's time and split shown"


def run_time(frames):
    """A run's time as the runner writes it: M:SS.hh, truncated."""
    return "%d:%02d.%02d" % (frames // 3600, frames // 60 % 60, frames % 60 * 100 // 60)


def native_splits(case, path):
    """The native runner's split lines of an events file, and what it says
    of the file's check line (empty without one)."""
    native = subprocess.run([case.options.sim, "--events", path, "--splits"], capture_output=True, text=True,
                            timeout=120)
    check(native.returncode == 0, "the native runner failed on %s: %s" % (path, native.stderr))
    return [line for line in native.stdout.splitlines() if line.startswith("split ")], native.stderr.strip()


def shown_times(b):
    return b.evaluate("[document.getElementById('times').hidden, document.getElementById('runtime').textContent, "
                      "Array.from(document.querySelectorAll('#splits li')).map(e => e.textContent)]")


def check_times_are_the_runners(b, splits, frames, level, label):
    """The start screen shows the run's time and the levels it finished as
    the runner's split lines say them."""
    finished = ["level %s in %s" % (f[1], f[5]) for f in (line.split() for line in splits[:-1])]
    hidden, time, levels = shown_times(b)
    check(not hidden, "%s: the start screen shows no time" % label)
    check(time == "The watched run's time: %s, on level %s" % (run_time(frames), level),
          "%s: the run's time is shown as %r, %d frames" % (label, time, frames))
    check(levels == finished, "%s: the levels finished are shown as %s, not the runner's %s" % (label, levels, finished))


def case_splits(case):
    """The built-in playthrough watched to its end: the start screen shows
    its time and the ten levels it finished, each with its own time, as the
    native runner's --splits gives them, and the console has the same split
    lines; the list fits the start screen held sideways, upright and on the
    larger screens, where it is kept in pictures."""
    if not case.options.sim or not os.access(case.options.sim, os.X_OK):
        raise Failure("no native runner to compare with (--sim %s)" % case.options.sim)
    playthrough = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "data", "playthrough.events")
    splits, said = native_splits(case, playthrough)
    check(said == "", "the native runner says of the playthrough: %s" % said)
    b, _ = watched_playthrough(case)
    report = parse_report(b.report())
    check_times_are_the_runners(b, splits, int(report["frames"][0]), report["level"][0], "844x390")
    logged = [text for level, text in b.console if level == "log" and text.startswith("split ")]
    check(logged == splits, "the console's split lines are not the runner's:\n%s\n--- runner\n%s"
          % ("\n".join(logged), "\n".join(splits)))
    check("verified" not in b.evaluate("document.getElementById('notice').textContent"),
          "a file without a check line is said to be checked")
    for width, height, _ in SCREENS:
        b.resize(width, height)
        b.step(1)
        check_start_screen_fits(b, "%dx%d" % (width, height))
        rows = b.evaluate("new Set(Array.from(document.querySelectorAll('#splits li'))"
                          ".map(e => Math.round(e.getBoundingClientRect().top))).size")
        check(rows <= 5, "%dx%d: the ten levels take %d rows" % (width, height, rows))
        keep_shot(case, b, "splits-%dx%d" % (width, height))
    check(not b.errors(), "console errors: %s" % b.errors())
    return "%d levels finished in %s, as the runner splits them" % (len(splits) - 1, run_time(int(report["frames"][0])))


def case_verify(case):
    """A run played in the page and saved ends in the check line: the
    native runner says it verifies, and the page, watching the file, says so
    on its start screen and its console in the runner's words once the run
    ends, with the runner's splits; with one event moved by a frame, both
    say in the same words that it was changed."""
    if not case.options.sim or not os.access(case.options.sim, os.X_OK):
        raise Failure("no native runner to compare with (--sim %s)" % case.options.sim)
    with case.page(1280, 720) as b:
        start(b)
        b.key("KeyD", True)
        b.step(30)
        b.key("KeyW", True)
        b.step(2)
        b.key("KeyW", False)
        b.step(20)
        b.key("KeyD", False)
        b.step(8)
        in_fullscreen(b)
        for _ in range(2):  # out of fullscreen, then to the start screen
            b.key("Escape", True)
            b.key("Escape", False)
        check(menu_shown(b), "Escape does not open the start screen")
        click_element(b, "#save")
        saved = downloaded_run(b)
        check(saved.splitlines()[-1].startswith("# check "), "the saved run does not end in a check line:\n" + saved)
        lines = saved.splitlines(True)
        at = next(i for i, line in enumerate(lines) if line.endswith(" key press w\n"))
        frame = int(lines[at].split()[0])
        lines[at] = "%d key press w\n" % (frame + 1)  # still before its release, two frames on
        files = [("saved.events", saved), ("moved.events", "".join(lines))]
        results = []
        for name, text in files:
            path = os.path.join(case.scratch, name)
            with open(path, "w") as f:
                f.write(text)
            splits, said = native_splits(case, path)
            expected = "verified: " if name == "saved.events" else "not verified: the file was changed after"
            check(said.startswith(expected), "the native runner says of %s: %r" % (name, said))
            before = len(b.console)
            pick_file(b, path)
            watch_to_end(b)
            notice = b.evaluate("document.getElementById('notice').textContent").split("\n")
            check(notice[1:] == [said], "the page says of %s %r, the runner %r" % (name, notice[1:], said))
            logged = [text for level, text in b.console[before:] if level == "log"]
            check(logged == splits + [said], "the console says of %s:\n%s\n--- the runner\n%s"
                  % (name, "\n".join(logged), "\n".join(splits + [said])))
            report = parse_report(b.report())
            check_times_are_the_runners(b, splits, int(report["frames"][0]), report["level"][0], name)
            results.append(said)
        keep_shot(case, b, "verdict-changed")
        check(not b.errors(), "console errors: %s" % b.errors())
    return "; ".join(results)


def case_motion(case):
    """Under the system's reduced motion the snow's glitter stands still:
    two pictures drawn 300 ms of the page's clock apart, with no step between,
    are the same while the emulated media feature asks for reduced motion and
    differ without it, the setting followed both ways while the page runs;
    the game's steps are the same either way."""
    with case.page(960, 540, query="&level=4") as b:
        start(b)
        b.step(120)
        report = b.report()
        whole = [0, 0, 960, 540]

        def two_pictures():
            b.evaluate("snowcasterTest.drawAt(500)")
            first = shot_of(b, whole)
            b.evaluate("snowcasterTest.drawAt(800)")
            return first, shot_of(b, whole)

        def emulate(value):
            b.evaluate("window.motionHeard = false; matchMedia('(prefers-reduced-motion: reduce)')"
                       ".addEventListener('change', () => { window.motionHeard = true; }, {once: true})")
            b.send("Emulation.setEmulatedMedia", features=[{"name": "prefers-reduced-motion", "value": value}])
            b.wait_for("window.motionHeard", 30)

        seen = []
        for value in ("", "reduce", ""):
            if value or seen:
                emulate(value)
            first, later = two_pictures()
            differ = sum(1 for p, q in zip(first.rows, later.rows) if p != q)
            seen.append(differ)
            if value:
                check(differ == 0, "under reduced motion %d rows changed in 300 ms without a step" % differ)
            else:
                check(differ > 0, "without reduced motion the glitter stood still for 300 ms (%s)" % seen)
        check(b.report() == report, "drawing the pictures stepped the game")
        check(not b.errors(), "console errors: %s" % b.errors())
    return "rows changed in 300 ms: %d, under reduced motion %d, then again %d" % tuple(seen)


# The browser's gamepads replaced, before the page runs, by the ones a test
# sets: window.pads[i] = pad(...).
PAD_STUB = """(() => {
  window.pads = [null, null, null, null];
  navigator.getGamepads = () => window.pads;
  window.pad = (pressed, axes, mapping) => ({
    id: 'Test pad', index: 0, connected: true, mapping: mapping === undefined ? 'standard' : mapping,
    timestamp: 0, axes: axes || [0, 0, 0, 0],
    buttons: Array.from({length: 17}, (_, i) => ({pressed: pressed.includes(i), touched: false,
                                                  value: pressed.includes(i) ? 1 : 0}))
  });
})()"""
PAD_SOUTH, PAD_RIGHT_TRIGGER, PAD_START = 0, 7, 9


def case_gamepad(case):
    """A gamepad alone, from the page's load to play and back: a pad without
    the standard layout told as not known and playing no part; the south
    button starting play without fullscreen and without a jump; the stick
    into level 1; the right trigger held while the right stick moves the
    cursor casting wind along its way, the cursor shown moving; the pad
    unplugged mid-walk letting go; Start back to the start screen, the south
    button on again; the run replayed natively to the page's report."""
    width, height = 1280, 720
    with case.page(width, height, before=PAD_STUB) as b:
        b.evaluate("pads[1] = pad([0], [1, 0, 0, 0], '')")
        b.step(2)
        notice = b.evaluate("document.getElementById('notice').textContent")
        check(menu_shown(b) and "not known" in notice, "a pad without the standard layout: %r" % notice)
        b.evaluate("pads[1] = null; pads[0] = pad([%d])" % PAD_SOUTH)
        b.step(1)
        check(not menu_shown(b), "the south button did not start play")
        check(not b.evaluate("document.fullscreenElement"), "a pad's button asked for fullscreen")
        b.step(5)  # a thumb's press lasts a few frames
        b.evaluate("pads[0] = pad([], [1, 0, 0, 0])")
        b.step(STEPS_TO_LEVEL_1)
        report = parse_report(b.report())
        check(report["level"] == ["1"], "the stick held %d steps reached level %s" % (STEPS_TO_LEVEL_1, report["level"]))
        check("space" not in b.evaluate("snowcasterTest.runText()"), "the south button that started play jumped")
        cursor = lambda: b.evaluate("(e => [e.hidden, e.style.transform])(document.getElementById('padcursor'))")
        first = cursor()
        check(not first[0], "the pad's cursor is not shown while the pad plays")
        b.evaluate("pads[0] = pad([%d], [0, 0, 0, 0])" % PAD_RIGHT_TRIGGER)
        b.step(1)
        b.evaluate("pads[0] = pad([%d], [0, 0, 1, -0.5])" % PAD_RIGHT_TRIGGER)
        b.step(20)
        b.evaluate("pads[0] = pad([], [1, 0, 0, 0])")
        b.step(1)
        moved = cursor()
        check(moved[1] != first[1], "the cursor did not move: %s" % moved[1])
        mice = recorded_mice(b.evaluate("snowcasterTest.runText()"))
        check([m[1:3] for m in mice] == [("press", "left"), ("release", "left")], "the trigger's drag is %s" % mice)
        check(mice[1][3] > mice[0][3] + 20 and mice[1][4] > mice[0][4], "the drag did not follow the stick: %s" % mice)
        check(int(parse_report(b.report())["gusts"][0]) >= 1, "the trigger's drag cast no gust")
        check(parse_report(b.report())["player"][4] == "30", "the stick does not walk")
        b.evaluate("pads[0] = null")
        b.step(1)
        check(parse_report(b.report())["player"][4] == "0", "the pad unplugged mid-walk left the wizard walking")
        check(cursor()[0], "the cursor of the pad unplugged is still shown")
        b.evaluate("pads[0] = pad([%d])" % PAD_START)
        b.step(1)
        check(menu_shown(b), "Start did not open the start screen")
        b.evaluate("pads[0] = pad([])")
        b.step(1)
        b.evaluate("pads[0] = pad([%d])" % PAD_SOUTH)
        b.step(1)
        check(not menu_shown(b), "the south button did not go on with play")
        b.evaluate("pads[0] = pad([])")
        b.step(10)
        page_report = b.report()
        run = b.evaluate("snowcasterTest.runText()")
        check(not b.errors(), "console errors: %s" % b.errors())
    replays_natively(case, run, page_report, "gamepad")
    return "level 1 by the stick, a trigger's drag of %d cells, the cursor moved; replayed natively" % (
        mice[1][3] - mice[0][3])


def case_nowebgl(case):
    """A browser that gives no WebGL2 context (no GPU, no software renderer):
    the page says what the game needs and what to try, and shows no start
    screen that could not start; its one console error is the page's own."""
    with browser.Browser(1280, 720, webgl=False) as b:
        b.open_page(case.site.url + "?testclock")
        b.wait_for("!document.getElementById('nowebgl2').hidden", 30)
        text = " ".join(b.evaluate("document.body.innerText").split())
        for phrase in ["needs WebGL2", "hardware acceleration", "another browser"]:
            check(phrase in text, "the page does not say %r: %s" % (phrase, text))
        check(not menu_shown(b), "a start screen that cannot start is shown")
        check(b.evaluate("document.getElementById('loading').hidden"), "the page still says it is loading")
        b.click(640, 600)
        b.key("Space", True)
        b.key("Space", False)
        check(b.errors() == ["Could not get a WebGL2 context."], "console errors: %s" % b.errors())
    return "the page says: " + text[:80] + "..."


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
