#!/usr/bin/python3
"""The site as an app a phone keeps, in headless chromium: installable from
the browser, playing with the server gone after one visit, a new build taken
whole and never in the middle of a run, the screen kept on while the game
steps and a phone kept sideways once the game is fullscreen. The site is
served from a folder below the host's root, as a host may put it.

    app.py --site build-web/site [--sim build/snowcaster-sim] --cmake CMAKE --source REPO CASE...
"""

import argparse
import functools
import json
import os
import re
import shutil
import socketserver
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket

import browser
from browser import Failure, parse_report

FOLDER = "games/snowcaster/"  # where on the host the site is put
SKY = "#000033"  # the clear colour, as the page's CSS and the manifest write it
WATCHING = 2  # the page's mode while a run is watched, as its script is told
STORM_FRAMES = 600
# The site's files the worker keeps (all but itself), in the order it
# fetches them.
KEPT_FILES = ["index.html", "index.js", "index.wasm", "manifest.webmanifest", "icon-192.png", "icon-512.png",
              "icon-maskable-512.png", "apple-touch-icon.png"]


def check(condition, message):
    if not condition:
        raise Failure(message)


class _Server(socketserver.ThreadingTCPServer):
    # The same port served again right after a stop: the connections the
    # last server closed still wait out their time on it.
    allow_reuse_address = True
    daemon_threads = True


class _FolderHandler(browser._QuietHandler):
    """A host that calls a folder's index.html by the folder's name alone,
    redirecting the one to the other, as some static hosts do."""

    def do_GET(self):
        path, query = (self.path.split("?", 1) + [""])[:2]
        if path.endswith("/index.html"):
            self.send_response(301)
            self.send_header("Location", path[:-len("index.html")] + ("?" + query if query else ""))
            self.end_headers()
            return
        super().do_GET()


class Host:
    """A static host on 127.0.0.1 serving `root`, on a free port or on the
    one given, until stopped; `folder_names` redirects index.html to its
    folder."""

    def __init__(self, root, port=0, folder_names=False):
        handler = functools.partial(_FolderHandler if folder_names else browser._QuietHandler, directory=root)
        self.server = _Server(("127.0.0.1", port), handler)
        self.port = self.server.server_address[1]
        self.url = "http://127.0.0.1:%d/" % self.port
        threading.Thread(target=self.server.serve_forever, daemon=True).start()

    def stop(self):
        self.server.shutdown()
        self.server.server_close()


class Case:
    def __init__(self, options):
        self.options = options
        self.scratch = tempfile.mkdtemp(prefix="snowcaster-app-")
        self.hosts = []

    def close(self):
        for host in self.hosts:
            host.stop()
        shutil.rmtree(self.scratch, ignore_errors=True)

    def host_root(self, name, site=None):
        """A host's root folder with a copy of the site (or of `site`) at FOLDER."""
        root = os.path.join(self.scratch, name)
        shutil.copytree(site or self.options.site, os.path.join(root, FOLDER))
        return root

    def serve(self, root, port=0, folder_names=False):
        host = Host(root, port, folder_names)
        self.hosts.append(host)
        return host

    def stop(self, host):
        self.hosts.remove(host)
        host.stop()

    def rebuild(self, root, marker):
        """The site in `root` made a new build: its page changed by a marker
        that the page can read, and its worker written again from the files
        as the build writes it."""
        folder = os.path.join(root, FOLDER)
        page = os.path.join(folder, "index.html")
        with open(page) as f:
            text = f.read()
        text = re.sub(r'<meta name="snowcaster-test-build"[^>]*>\n|(?<=<meta charset="utf-8">\n)',
                      '<meta name="snowcaster-test-build" content="%s">\n' % marker, text, count=1)
        with open(page, "w") as f:
            f.write(text)
        write_worker(self.options, folder, os.path.join(folder, "worker.js"))


def write_worker(options, folder, output):
    subprocess.run([options.cmake, "-DSITE=" + folder, "-DFILES=" + ",".join(KEPT_FILES),
                    "-DTEMPLATE=" + os.path.join(options.source, "src", "shell", "web", "worker.js"),
                    "-DOUTPUT=" + output, "-P", os.path.join(options.source, "cmake", "SiteWorker.cmake")],
                   check=True, capture_output=True)


def build_name(folder):
    with open(os.path.join(folder, "worker.js")) as f:
        return re.search(r"^const Build = '([0-9a-f]{16})';$", f.read(), re.M).group(1)


def page_build(b):
    return b.evaluate("(m => m ? m.content : 'first')(document.querySelector('meta[name=snowcaster-test-build]'))")


def cache_names(b):
    return sorted(b.evaluate("caches.keys()"))


def png_header(data):
    """A PNG's width, height and colour type, from its header."""
    check(data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR", "not a PNG")
    width, height, _, colour = struct.unpack(">IIBB", data[16:26])
    return width, height, colour


def fetch(url):
    with urllib.request.urlopen(url, timeout=10) as response:
        return response.read()


def opaque(png):
    picture = browser.Picture(png)
    return picture.channels == 3 or all(row[i] == 255 for row in picture.rows for i in range(3, len(row), 4))


def wait_through_loads(b, expression, seconds=browser.LOAD_SECONDS):
    """Waits for `expression` while the page may load again meanwhile, which
    takes its script's world away in the middle of an evaluation."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        try:
            if b.evaluate(expression):
                return
        except Failure:
            pass
        time.sleep(0.05)
    raise Failure("timed out waiting for " + expression)


def controlled(b):
    b.wait_for("navigator.serviceWorker.controller !== null", browser.LOAD_SECONDS)


def fresh_page(b, url):
    """Closes the page and opens a new one on `url` in the same browser, as a
    player closes the game and starts it again: the same profile, workers
    and caches, a new document from the start."""
    old = b.send("Target.getTargetInfo")["targetInfo"]["targetId"]
    created = b.send("Target.createTarget", url="about:blank")["targetId"]
    targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % b._devtools_port(), timeout=10))
    address = next(t["webSocketDebuggerUrl"] for t in targets if t["id"] == created)
    socket = websocket.create_connection(address, timeout=browser.COMMAND_SECONDS, suppress_origin=True)
    b.socket.close()
    b.socket = socket
    b.send("Target.closeTarget", targetId=old)
    deadline = time.monotonic() + 10
    while any(t["targetId"] == old for t in b.send("Target.getTargets")["targetInfos"]):
        check(time.monotonic() < deadline, "the closed page stays")
        time.sleep(0.05)
    for domain in ("Page", "Runtime", "Log"):
        b.send(domain + ".enable")
    b.resize(b.width, b.height, b.scale)
    b.open(url)


def start_play(b):
    b.click(5, 5)  # a corner of the start screen, away from its box
    check(b.evaluate("snowcasterTest.mode()") == 1, "the click on the start screen did not start play")
    b.wait_for("!!document.fullscreenElement", 10)


def to_start_screen(b):
    # The first Escape takes the page out of fullscreen, as browsers do; the
    # page tells which Escape it is by whether the browser has done so yet.
    if b.evaluate("!!document.fullscreenElement"):
        b.tap_key("Escape")
        b.wait_for("!document.fullscreenElement", 10)
    b.tap_key("Escape")
    check(b.evaluate("snowcasterTest.mode()") == 0, "Escape did not bring back the start screen")


# The registration's check for a new build, as the browser makes it on its
# own schedule; it ends with the new build installed (then waiting), refused
# ("redundant"), or "none" when the host's build is the one there.
CHECK_FOR_UPDATE = """(async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update();
  const worker = registration.installing || registration.waiting;
  if (!worker) return 'none';
  if (worker.state !== 'installing') return worker.state;
  return await new Promise(done => worker.addEventListener('statechange', () => {
    if (worker.state !== 'installing') done(worker.state);
  }));
})()"""


def case_install(case):
    """Chromium's installability check finds nothing missing; the manifest
    names the game, the site's folder as its start and scope, fullscreen,
    no orientation, the night sky's colours, and icons that exist at the
    sizes they claim (192 and 512 for any use, an opaque 512 to mask); the
    head gives iPhones their icon, name and app mode; the worker's scope is
    the site's folder."""
    host = case.serve(case.host_root("install"))
    url = host.url + FOLDER
    with browser.Browser(1280, 720) as b:
        b.open(url + "?testclock")
        errors = b.send("Page.getInstallabilityErrors")["installabilityErrors"]
        check(errors == [], "chromium finds the site not installable: %s" % errors)
        got = b.send("Page.getAppManifest")
        check(got["url"] == url + "manifest.webmanifest" and not got["errors"],
              "the manifest at %s: %s" % (got["url"], got["errors"]))
        manifest = json.loads(got["data"])
        resolve = lambda path: b.evaluate("new URL(%s, %s).href" % (json.dumps(path), json.dumps(got["url"])))
        check(manifest["name"] == manifest["short_name"] == "Snowcaster", "the manifest names %s, %s"
              % (manifest.get("name"), manifest.get("short_name")))
        check(resolve(manifest["start_url"]) == url and resolve(manifest["scope"]) == url,
              "the manifest starts at %s with the scope %s, not the site's folder %s"
              % (manifest["start_url"], manifest["scope"], url))
        check(manifest["display"] == "fullscreen", "the manifest's display is %s" % manifest["display"])
        check("orientation" not in manifest, "the manifest fixes an orientation: %s" % manifest.get("orientation"))
        sky = b.evaluate("getComputedStyle(document.body).backgroundColor")
        check(sky == "rgb(0, 0, 51)", "the page's sky is %s" % sky)
        check(manifest["background_color"] == manifest["theme_color"] == SKY,
              "the manifest's colours are %s and %s, not the sky %s"
              % (manifest["background_color"], manifest["theme_color"], SKY))
        uses = []
        for icon in manifest["icons"]:
            data = fetch(resolve(icon["src"]))
            width, height, _ = png_header(data)
            check(icon["type"] == "image/png" and icon["sizes"] == "%dx%d" % (width, height),
                  "%s claims %s %s and is a %dx%d PNG" % (icon["src"], icon["type"], icon["sizes"], width, height))
            check(icon["purpose"] != "maskable" or opaque(data), "the maskable %s is not opaque" % icon["src"])
            uses.append((icon["sizes"], icon["purpose"]))
        check(sorted(uses) == [("192x192", "any"), ("512x512", "any"), ("512x512", "maskable")],
              "the manifest's icons are %s" % uses)

        head = b.evaluate("""(() => {
          const meta = n => (e => e && e.content)(document.querySelector('meta[name="' + n + '"]'));
          return {touchIcon: document.querySelector('link[rel=apple-touch-icon]').href,
                  capable: meta('apple-mobile-web-app-capable'), mobileCapable: meta('mobile-web-app-capable'),
                  statusBar: meta('apple-mobile-web-app-status-bar-style'),
                  title: meta('apple-mobile-web-app-title'), theme: meta('theme-color')};
        })()""")
        touch_icon = fetch(head["touchIcon"])
        check(png_header(touch_icon)[:2] == (180, 180) and opaque(touch_icon),
              "the home-screen icon %s is not an opaque 180x180 picture" % head["touchIcon"])
        check(head["capable"] == head["mobileCapable"] == "yes" and head["title"] == "Snowcaster" and
              head["statusBar"] == "black" and head["theme"] == SKY, "the head's app tags: %s" % head)
        controlled(b)
        scope = b.evaluate("navigator.serviceWorker.ready.then(r => r.scope)")
        check(scope == url, "the worker's scope is %s, not the site's folder" % scope)
        check(not b.errors(), "console errors: %s" % b.errors())
    return "installable, %d icons as claimed, the worker's scope %s" % (len(uses), FOLDER)


def storm_run(case):
    """The first frames of the tests' storm run, as a file to watch, and the
    native runner's report of it."""
    with open(os.path.join(case.options.source, "tests", "sim", "storm.events")) as f:
        text = "end %d\n" % STORM_FRAMES + f.read()
    path = os.path.join(case.scratch, "storm.events")
    with open(path, "w") as f:
        f.write(text)
    if not case.options.sim or not os.access(case.options.sim, os.X_OK):
        raise Failure("no native runner to compare with (--sim %s)" % case.options.sim)
    native = subprocess.run([case.options.sim, "--events", path], capture_output=True, text=True, timeout=120)
    check(native.returncode == 0, "the native runner failed: %s" % native.stderr)
    return path, native.stdout


def watch_file(b, path):
    document = b.send("DOM.getDocument")["root"]["nodeId"]
    node = b.send("DOM.querySelector", nodeId=document, selector="#file")["nodeId"]
    b.send("DOM.setFileInputFiles", nodeId=node, files=[path])
    b.wait_for("snowcasterTest.mode() === %d" % WATCHING, browser.LOAD_SECONDS)
    while b.evaluate("snowcasterTest.mode()") == WATCHING:
        b.step(60)
    return b.report()


def case_offline(case):
    """After one visit the page starts with the server gone, whatever its
    query, and a watched run plays to the native runner's report, though the
    host redirected index.html to its folder. A host
    halfway through a new build (the new worker, the old page) is refused
    whole. A new build found while a game goes on waits: the game plays on
    in the same page and the same cache. Closed and started again, the page
    is the new build, and the old build's cache is gone; another site's
    caches and another folder's stay. A page that starts while the host has
    yet another build takes it, loaded again whole, before anything is
    played."""
    storm, native_report = storm_run(case)
    first = case.host_root("first")
    host = case.serve(first, folder_names=True)
    port, url = host.port, host.url + FOLDER
    prefix = "snowcaster %s " % url
    elsewhere = "snowcaster %sgames/elsewhere/ 0123456789abcdef" % host.url
    others = sorted([elsewhere, "another game"])
    with browser.Browser(1280, 720) as b:
        b.open(url + "?testclock")
        controlled(b)
        check(cache_names(b) == [prefix + build_name(first + "/" + FOLDER)], "the caches: %s" % cache_names(b))
        b.evaluate("Promise.all(%s.map(n => caches.open(n))).then(() => true)" % json.dumps(others))
        case.stop(host)

        b.open(url + "?testclock&level=4")
        page_report = watch_file(b, storm)
        check(page_report == native_report, "offline, the watched run's report differs from the native one:\n"
              "--- page\n%s--- native\n%s" % (page_report, native_report))
        b.click(5, 5)  # the run's end, held on screen, is let go
        start_play(b)
        b.step(1)
        level = parse_report(b.report())["level"]
        check(level == ["4"], "offline, ?level=4 started play on level %s" % level)

        halfway = case.host_root("halfway")
        case.rebuild(halfway, "second")
        shutil.copy(os.path.join(first, FOLDER, "index.html"), os.path.join(halfway, FOLDER, "index.html"))
        host = case.serve(halfway, port)
        state = b.evaluate(CHECK_FOR_UPDATE)
        check(state == "redundant", "a host serving the new worker with the old page was taken: %s" % state)
        check(cache_names(b) == sorted(others + [prefix + build_name(first + "/" + FOLDER)]),
              "a refused build left caches: %s" % cache_names(b))
        case.stop(host)

        second = case.host_root("second")
        case.rebuild(second, "second")
        host = case.serve(second, port)
        b.evaluate("window.sameDocument = true")
        state = b.evaluate(CHECK_FOR_UPDATE)
        check(state == "installed", "the new build was not fetched: %s" % state)
        b.step(60)
        check(b.evaluate("window.sameDocument === true") and b.evaluate("snowcasterTest.mode()") == 1,
              "the game in play was cut short by the new build")
        check(parse_report(b.report())["frames"] == ["61"], "the game did not play on: %s" % b.report())
        old_cache = prefix + build_name(first + "/" + FOLDER)
        new_cache = prefix + build_name(second + "/" + FOLDER)
        check(cache_names(b) == sorted(others + [old_cache, new_cache]), "while it waits: %s" % cache_names(b))

        fresh_page(b, url + "?testclock")
        wait_through_loads(b, "document.querySelector('meta[name=snowcaster-test-build]') !== null && "
                              "typeof snowcasterTest !== 'undefined'", browser.LOAD_SECONDS)
        check(page_build(b) == "second", "the page started again is build %s" % page_build(b))
        check(cache_names(b) == sorted(others + [new_cache]), "after the new build: %s" % cache_names(b))
        start_play(b)
        b.step(30)
        check(parse_report(b.report())["frames"] == ["30"], "the new build does not play: %s" % b.report())
        case.stop(host)

        third = case.host_root("third", os.path.join(second, FOLDER))
        case.rebuild(third, "third")
        host = case.serve(third, port)
        b.send("Page.navigate", url=url + "?testclock")
        wait_through_loads(b, "document.querySelector('meta[name=snowcaster-test-build]').content === 'third' && "
                              "typeof snowcasterTest !== 'undefined' && snowcasterTest.mode() === 0")
        newest = prefix + build_name(third + "/" + FOLDER)
        b.wait_for("caches.keys().then(k => k.length === 3 && k.includes(%s))" % json.dumps(newest), browser.LOAD_SECONDS)
        check(cache_names(b) == sorted(others + [newest]), "after the third build: %s" % cache_names(b))
        check(not b.errors(), "console errors: %s" % b.errors())
    return "offline to the native report of %d frames; a half-made build refused; the game in play kept; the new " \
           "build taken at the page's start, the old caches gone, %d others kept" % (STORM_FRAMES, len(others))


# navigator.wakeLock replaced, before the page runs, by one that keeps a log
# of what the page asks, and lets go of its lock when the page is hidden as
# browsers do.
WAKE_LOCK_STUB = """(() => {
  window.wakeLog = [];
  let held = null;
  const sentinel = () => {
    const lock = new EventTarget();
    lock.type = 'screen';
    lock.released = false;
    lock.release = () => {
      if (!lock.released) {
        lock.released = true;
        if (held === lock) held = null;
        lock.dispatchEvent(new Event('release'));
      }
      return Promise.resolve();
    };
    return lock;
  };
  Object.defineProperty(navigator, 'wakeLock', {value: {request: type => {
    wakeLog.push('request ' + type);
    if (document.visibilityState !== 'visible') return Promise.reject(new DOMException('hidden', 'NotAllowedError'));
    held = sentinel();
    const lock = held;
    const release = lock.release;
    lock.release = () => { if (!lock.released) wakeLog.push('release'); return release(); };
    return Promise.resolve(lock);
  }}});
  document.addEventListener('visibilitychange', () => { if (held && document.hidden) {
    wakeLog.push('dropped'); const lock = held; held = null; lock.released = true;
    lock.dispatchEvent(new Event('release')); } });
  window.wakeHeld = () => held !== null && !held.released;
})()"""

# The browser's own lock, watched: each lock the page was given, and each
# refusal.
REAL_WAKE_LOCK_WATCH = """(() => {
  window.realLocks = [];
  window.lockRefusals = [];
  const request = WakeLock.prototype.request;
  WakeLock.prototype.request = function (type) {
    const asked = request.call(this, type);
    asked.then(lock => realLocks.push(lock), error => lockRefusals.push(error.name));
    return asked;
  };
})()"""


def hide_and_show(b):
    """The page hidden behind another tab, then brought back."""
    me = b.send("Target.getTargetInfo")["targetInfo"]["targetId"]
    other = b.send("Target.createTarget", url="about:blank")["targetId"]
    b.wait_for("document.visibilityState === 'hidden'", 10)
    b.send("Target.activateTarget", targetId=me)
    b.send("Target.closeTarget", targetId=other)
    b.wait_for("document.visibilityState === 'visible'", 10)


def case_awake(case):
    """The page holds the screen's wake lock while the player's game or a
    watched run steps and lets it go on the start screen; hidden and shown
    while playing it takes it again, on the start screen it does not. The
    browser's real lock, granted, is taken and let go the same way. In a
    frame that does not allow the lock, the game plays and nothing is
    printed on the console."""
    root = case.host_root("awake")
    with open(os.path.join(root, "frame.html"), "w") as f:
        f.write('<!doctype html><link rel="icon" href="data:,"><body style="margin: 0"><iframe allow="fullscreen; screen-wake-lock \'none\'" '
                'src="%sindex.html?testclock" width="800" height="600" style="border: 0"></iframe>\n' % FOLDER)
    host = case.serve(root)
    url = host.url + FOLDER
    with browser.Browser(1280, 720) as b:
        stub = b.send("Page.addScriptToEvaluateOnNewDocument", source=WAKE_LOCK_STUB)["identifier"]
        b.open(url + "?testclock")
        log = lambda: b.evaluate("wakeLog")
        b.step(2)
        check(log() == [], "the start screen asked for the lock: %s" % log())
        hide_and_show(b)
        check(log() == [], "the start screen shown again asked for the lock: %s" % log())
        start_play(b)
        b.wait_for("wakeHeld()", 10)
        check(log() == ["request screen"], "play started: %s" % log())
        to_start_screen(b)
        b.wait_for("!wakeHeld()", 10)
        check(log() == ["request screen", "release"], "the start screen: %s" % log())
        start_play(b)
        b.wait_for("wakeHeld()", 10)
        hide_and_show(b)
        b.wait_for("wakeHeld()", 10)
        check(log() == ["request screen", "release", "request screen", "dropped", "request screen"],
              "hidden and shown while playing: %s" % log())
        to_start_screen(b)
        b.click(*b.evaluate("(r => [r.x + r.width / 2, r.y + r.height / 2])"
                            "(document.getElementById('playthrough').getBoundingClientRect())"))
        b.wait_for("wakeHeld() && !!document.fullscreenElement", 10)
        b.step(30)
        to_start_screen(b)
        b.wait_for("!wakeHeld()", 10)
        check(log()[-3:] == ["release", "request screen", "release"], "a watched run: %s" % log())
        check(not b.errors(), "console errors: %s" % b.errors())

        b.send("Page.removeScriptToEvaluateOnNewDocument", identifier=stub)
        b.before_load(REAL_WAKE_LOCK_WATCH)
        b.send("Browser.setPermission", permission={"name": "screen-wake-lock"}, setting="granted",
               origin=host.url.rstrip("/"))
        b.open(url + "?testclock")
        start_play(b)
        b.wait_for("realLocks.length + lockRefusals.length > 0", 10)
        real = b.evaluate("[realLocks.map(l => [l.type, l.released]), lockRefusals]")
        check(real == [[["screen", False]], []], "the browser's lock while playing: %s" % real)
        to_start_screen(b)
        b.wait_for("realLocks[0].released", 10)

        b.console.clear()
        b.send("Page.navigate", url=host.url + "frame.html")
        b.wait_for("frames[0] && frames[0].snowcasterTest !== undefined && frames[0].snowcasterTest.mode() === 0")
        b.click(5, 5)
        game = "frames[0].snowcasterTest"
        b.evaluate("%s.step(30)" % game)
        mode = b.evaluate("%s.mode()" % game)
        frames = parse_report(b.evaluate("%s.report()" % game))["frames"]
        check(mode == 1 and frames == ["30"], "in a frame without the lock the game is in mode %s after %s frames"
              % (mode, frames))
        check(b.evaluate("frames[0].realLocks.length + frames[0].lockRefusals.length") == 0,
              "in a frame that does not allow it, the page asked for the lock")
        check(b.console == [], "in a frame without the lock the console says: %s" % b.console)
    return "held in play and watching, let go on the start screen, taken again after hiding; the real lock too; " \
           "a frame without it quiet"


# screen.orientation.lock replaced, before the page runs, by one that logs
# what it is asked and, where the test says so, refuses as most browsers do
# outside an installed app or fullscreen.
ORIENTATION_STUB = """(() => {
  window.orientationLog = [];
  window.refuseLock = false;
  screen.orientation.lock = type => {
    orientationLog.push(type + (document.fullscreenElement ? ' in fullscreen' : ' in the page'));
    return refuseLock ? Promise.reject(new DOMException('no', 'NotSupportedError')) : Promise.resolve();
  };
})()"""


def case_sideways(case):
    """On a phone the fullscreen that play starts with is locked to
    landscape; a refused lock, and a browser without one, play on without a
    word on the console; a tablet and a desktop are not locked. Held upright
    the page still asks to turn the phone."""
    host = case.serve(case.host_root("sideways"))
    url = host.url + FOLDER + "?testclock"
    results = []
    for width, height, touch, refuse, expected in [(844, 390, True, False, ["landscape in fullscreen"]),
                                                   (390, 844, True, True, ["landscape in fullscreen"]),
                                                   (1024, 768, True, False, []), (1280, 800, False, False, [])]:
        label = "%dx%d%s" % (width, height, " by touch" if touch else "")
        with browser.Browser(width, height, touch=touch) as b:
            b.before_load(ORIENTATION_STUB)
            b.open(url)
            b.evaluate("refuseLock = %s" % json.dumps(refuse))
            if touch:
                b.tap(5, 5)
            else:
                b.click(5, 5)
            b.wait_for("!!document.fullscreenElement", 10)
            b.wait_for("snowcasterTest.mode() === 1", 10)
            b.step(2)
            log = b.evaluate("orientationLog")
            check(log == expected, "%s: the page asked %s, not %s" % (label, log, expected))
            if height > width:
                check(b.evaluate("!document.getElementById('sideways').hidden"),
                      "%s: the line asking to turn the phone is gone" % label)
            check(not b.errors() and b.console == [], "%s: the console says %s" % (label, b.console))
            results.append("%s %s" % (label, log or "no lock"))
    with browser.Browser(844, 390, touch=True) as b:  # the browser's own lock, refused under emulation
        b.open(url)
        b.tap(5, 5)
        b.wait_for("!!document.fullscreenElement", 10)
        b.step(2)
        check(b.console == [], "the browser's own lock: the console says %s" % b.console)
    return "; ".join(results)


CASES = {name[5:]: f for name, f in globals().items() if name.startswith("case_")}


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--site", required=True)
    parser.add_argument("--sim", help="the native snowcaster-sim, for the report of a watched run")
    parser.add_argument("--cmake", required=True, help="the cmake that writes a new build's worker")
    parser.add_argument("--source", required=True, help="the repository, for the worker's template")
    parser.add_argument("cases", nargs="*", help="of: " + ", ".join(CASES))
    options = parser.parse_args()
    options.site = os.path.abspath(options.site)
    names = options.cases or list(CASES)
    unknown = [n for n in names if n not in CASES]
    if unknown:
        parser.error("unknown case %s" % unknown)
    failed = 0
    for name in names:
        case = Case(options)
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
