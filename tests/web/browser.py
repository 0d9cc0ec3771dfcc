"""The page in a real browser, for the tests and the benchmark: the site served
from 127.0.0.1, Debian's chromium headless on SwiftShader's WebGL, driven over
its DevTools protocol, and what a test reads back (screenshots, the view's
arithmetic, the page's console)."""

import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request
import zlib

import websocket

# How long a page may take to load its wasm and draw a first frame, and the
# longest any one protocol command may take, in seconds. SwiftShader on a
# busy machine is slow, but a working page never comes near these.
LOAD_SECONDS = 60
COMMAND_SECONDS = 60

# SwiftShader's WebGL2, or none at all: a browser without hardware
# acceleration and without a software renderer to fall back on.
WEBGL_FLAGS = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader"]
NO_WEBGL_FLAGS = ["--disable-gpu", "--disable-software-rasterizer"]

CHROMIUM_FLAGS = [
    "--headless=new",
    "--disable-background-networking",
    "--no-first-run",
    "--disable-component-update",
    "--disable-sync",
    "--disable-default-apps",
    "--disable-extensions",
    "--mute-audio",
    "--remote-debugging-port=0",
    # A screen larger than any page a test opens: on headless chromium's own
    # 800 x 600 a page taller than that is drawn whole, but a finger below
    # the screen's height finds no listener that may cancel its touch.
    "--screen-info={0,0 3840x2400}",
]


class Failure(Exception):
    pass


class Site:
    """The site folder served on 127.0.0.1 at a free port, until closed."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.server.daemon_threads = True
        self.url = "http://127.0.0.1:%d/" % self.server.server_address[1]
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                      "": "application/octet-stream"}

    def log_message(self, *args):
        pass


def command(socket, ident, method, params, on_event=None):
    """Sends one DevTools command and waits for its answer; the messages that
    come before it go to `on_event`, where it is given."""
    socket.send(json.dumps({"id": ident, "method": method, "params": params}))
    while True:
        message = json.loads(socket.recv())
        if message.get("id") == ident:
            if "error" in message:
                raise Failure("%s: %s" % (method, message["error"]))
            return message.get("result", {})
        if on_event is not None:
            on_event(message)


class Chromium:
    """One headless chromium with a fresh profile, driven over its DevTools
    protocol, in which pages are opened (Browser): the start of a browser is
    paid once for all the pages a run of tests opens."""

    def __init__(self, width=1280, height=720, extra_flags=(), webgl=True):
        self.profile = tempfile.mkdtemp(prefix="snowcaster-chromium-")
        flags = list(CHROMIUM_FLAGS) + (WEBGL_FLAGS if webgl else NO_WEBGL_FLAGS) + list(extra_flags)
        if os.geteuid() == 0:
            flags.append("--no-sandbox")  # chromium refuses to run as root with its sandbox
        flags += ["--user-data-dir=" + self.profile, "--window-size=%d,%d" % (width, height), "about:blank"]
        self.process = subprocess.Popen([chromium()] + flags, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.next_id = 0
        self.socket = None
        try:
            self.port = self._devtools_port()
            version = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/version" % self.port, timeout=10))
            self.socket = websocket.create_connection(version["webSocketDebuggerUrl"], timeout=COMMAND_SECONDS,
                                                      suppress_origin=True)
        except Exception:
            self.close()
            raise

    def _devtools_port(self):
        path = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + LOAD_SECONDS
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise Failure("chromium ended at start: " + self.process.stderr.read().decode(errors="replace"))
            try:
                with open(path) as f:
                    line = f.readline().strip()
                if line:
                    return int(line)
            except FileNotFoundError:
                pass
            time.sleep(0.05)
        raise Failure("chromium did not open its DevTools port")

    def send(self, method, **params):
        """A command to the browser itself; its events are not asked for."""
        self.next_id += 1
        return command(self.socket, self.next_id, method, params)

    def close(self):
        if self.socket is not None:
            self.socket.close()
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class Browser:
    """One page, driven over the DevTools protocol. In a chromium of its
    own, started for it and ended with it, the page is the browser's first,
    in its fresh profile; in the chromium given, a page in a browser context
    of its own (storage, cache, service workers and downloads apart, as in a
    fresh profile, but never installable as an app). Console messages and
    uncaught exceptions are kept in `console` as (level, text)."""

    def __init__(self, width, height, scale=1.0, extra_flags=(), webgl=True, touch=False, chromium=None):
        self.owner = chromium is None
        self.chromium = Chromium(width, height, extra_flags, webgl) if self.owner else chromium
        self.touch = touch
        self._fingers = {}
        self.console = []
        self.next_id = 0
        self.socket = None
        self.context = self.target = None
        try:
            if self.owner:
                self.downloads = os.path.join(self.chromium.profile, "downloads")
                os.mkdir(self.downloads)
                targets = json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.chromium.port,
                                                           timeout=10))
                address = next(t for t in targets if t.get("type") == "page")["webSocketDebuggerUrl"]
            else:
                self.context = self.chromium.send("Target.createBrowserContext")["browserContextId"]
                self.downloads = tempfile.mkdtemp(prefix="downloads-", dir=self.chromium.profile)
                self.target = self.chromium.send("Target.createTarget", url="about:blank", width=width,
                                                 height=height, browserContextId=self.context)["targetId"]
                address = "ws://127.0.0.1:%d/devtools/page/%s" % (self.chromium.port, self.target)
            self.socket = websocket.create_connection(address, timeout=COMMAND_SECONDS, suppress_origin=True)
            for domain in ("Page", "Runtime", "Log"):
                self.send(domain + ".enable")
            self.send("Browser.setDownloadBehavior", behavior="allow", downloadPath=self.downloads,
                      **({"browserContextId": self.context} if self.context else {}))
            if touch:  # a phone's or a tablet's screen: fingers, and no mouse
                self.send("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=10)
            self.resize(width, height, scale)
        except Exception:
            self.close()
            raise

    def _devtools_port(self):
        return self.chromium.port

    def close(self):
        if self.socket is not None:
            self.socket.close()
            self.socket = None
        try:
            if self.target is not None and self.chromium.process.poll() is None:
                self.chromium.send("Target.closeTarget", targetId=self.target)
            if self.context is not None and self.chromium.process.poll() is None:
                self.chromium.send("Target.disposeBrowserContext", browserContextId=self.context)
        finally:
            self.target = self.context = None
            if self.owner:
                self.chromium.close()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    # The protocol: one command at a time; events that arrive meanwhile are
    # kept as far as the tests need them (the console, exceptions).
    def send(self, method, **params):
        self.next_id += 1
        return command(self.socket, self.next_id, method, params, self._event)

    def _event(self, message):
        method = message.get("method")
        params = message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append((params.get("type"), text))
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            text = details.get("exception", {}).get("description") or details.get("text", "")
            self.console.append(("error", "uncaught: " + text))
        elif method == "Log.entryAdded":
            entry = params.get("entry", {})
            self.console.append((entry.get("level"), entry.get("text", "")))
        elif method == "Tracing.dataCollected":
            self._traced.extend(params.get("value", []))
        elif method == "Tracing.tracingComplete":
            self._trace_complete = True

    def errors(self):
        return [text for level, text in self.console if level == "error"]

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise Failure("%s: %s" % (expression, result["exceptionDetails"]))
        return result.get("result", {}).get("value")

    _traced = []
    _trace_complete = False

    def traced(self, categories, expression):
        """Evaluates `expression` with the browser's trace recording
        `categories` (of every process: the page's, the display compositor's),
        and gives its value and the trace's events."""
        self._traced, self._trace_complete = [], False
        self.send("Tracing.start", categories=categories, transferMode="ReportEvents")
        try:
            value = self.evaluate(expression)
        finally:
            self.send("Tracing.end")
            deadline = time.monotonic() + COMMAND_SECONDS
            while not self._trace_complete:
                if time.monotonic() > deadline:
                    raise Failure("the browser's trace did not end")
                self._event(json.loads(self.socket.recv()))
        return value, self._traced

    def wait_for(self, expression, seconds=LOAD_SECONDS):
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            if self.evaluate(expression):
                return
            time.sleep(0.05)
        raise Failure("timed out waiting for " + expression)

    def resize(self, width, height, scale=1.0):
        self.width, self.height, self.scale = width, height, scale
        self.send("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=scale,
                  mobile=self.touch)

    def before_load(self, script):
        """Runs `script` in every page opened from now on, before the page's own."""
        self.send("Page.addScriptToEvaluateOnNewDocument", source=script)

    def open_page(self, url):
        """Opens a page that may not start (no WebGL2): loaded when its
        script ran and the wasm's main returned."""
        self.send("Page.navigate", url=url)
        self.wait_for("typeof Module !== 'undefined' && Module.calledRun === true")

    def open(self, url):
        self.send("Page.navigate", url=url)
        # Loaded: the wasm has run main and drawn, the start screen is up.
        self.wait_for("typeof Module !== 'undefined' && Module.calledRun === true && "
                      "typeof window.snowcasterTest !== 'undefined'")

    # Input as a player's: through the protocol, in CSS pixels.
    def key(self, code, down):
        key = {"KeyA": "a", "KeyD": "d", "KeyW": "w", "Space": " ", "Escape": "Escape", "Enter": "Enter",
               "Tab": "Tab"}.get(code, code)
        virtual = {"KeyA": 65, "KeyD": 68, "KeyW": 87, "Space": 32, "Escape": 27, "Enter": 13, "Tab": 9}.get(code, 0)
        params = {"type": "keyDown" if down else "keyUp", "code": code, "key": key,
                  "windowsVirtualKeyCode": virtual, "nativeVirtualKeyCode": virtual}
        if down and len(key) == 1:
            params["text"] = key
        if down and code == "Enter":
            params["text"] = "\r"
        self.send("Input.dispatchKeyEvent", **params)

    def tap_key(self, code):
        self.key(code, True)
        self.key(code, False)

    def mouse(self, kind, x, y, button="left"):
        buttons = {"left": 1, "right": 2}[button]
        params = {"type": kind, "x": x, "y": y, "button": button if kind != "mouseMoved" else "none",
                  "clickCount": 1 if kind != "mouseMoved" else 0}
        if kind == "mouseMoved":
            params["buttons"] = buttons if self._held else 0
            if self._held:
                params["button"] = self._held
        self.send("Input.dispatchMouseEvent", **params)

    _held = None

    def press(self, x, y, button="left"):
        self.mouse("mouseMoved", x, y, button)
        self._held = button
        self.mouse("mousePressed", x, y, button)

    def release(self, x, y, button="left"):
        self.mouse("mouseMoved", x, y, button)
        self._held = None
        self.mouse("mouseReleased", x, y, button)

    def click(self, x, y, button="left"):
        self.press(x, y, button)
        self.release(x, y, button)

    # Fingers on a touch screen, in CSS pixels. The protocol takes every
    # finger down for a start or a move (and works out which changed), the
    # fingers that lift for an end, and none for a cancel, which takes them
    # all away.
    def finger_down(self, finger, x, y):
        self._fingers[finger] = (x, y)
        self._touch("touchStart", self._fingers)

    def finger_move(self, finger, x, y):
        self._fingers[finger] = (x, y)
        self._touch("touchMove", self._fingers)

    def finger_up(self, finger):
        self._touch("touchEnd", {finger: self._fingers.pop(finger)})

    def fingers_cancelled(self):
        self._fingers = {}
        self._touch("touchCancel", {})
        # The page hears touchcancel passively (it cannot be cancelled), so
        # chromium answers before the page's listener has run, which it does
        # on the page's own thread a moment later: on a loaded machine a step
        # of the clock at once came first. Two animation frames on, it has run.
        self.evaluate("new Promise(function (done) { requestAnimationFrame(function () {"
                      " requestAnimationFrame(function () { done(); }); }); })")

    def tap(self, x, y, finger=99):
        self.finger_down(finger, x, y)
        self.finger_up(finger)

    def _touch(self, kind, points):
        self.send("Input.dispatchTouchEvent", type=kind,
                  touchPoints=[{"x": x, "y": y, "id": i} for i, (x, y) in sorted(points.items())])

    # The page's clock, stepped by the test alone.
    def step(self, frames, last_drawn=False):
        """Steps the clock `frames` times, each frame drawn, or with
        `last_drawn` only the last."""
        self.evaluate("snowcasterTest.step(%d, %s)" % (frames, "true" if last_drawn else "false"))

    def report(self):
        return self.evaluate("snowcasterTest.report()")

    def screenshot(self, fast=True):
        """The page as shown. `fast` has chromium encode the PNG for speed
        (a tenth of the time at 1920 x 1080, the same pixels, other bytes);
        without it the bytes are those chromium writes by default."""
        data = self.send("Page.captureScreenshot", format="png", optimizeForSpeed=fast)["data"]
        return Picture(base64.b64decode(data))


def chromium():
    for name in ("chromium", "chromium-browser"):
        path = shutil.which(name)
        if path:
            return path
    raise Failure("no chromium on the PATH")


class Picture:
    """A decoded 8-bit RGB or RGBA PNG, non-interlaced, as chromium writes."""

    def __init__(self, png):
        self.png = png
        if png[:8] != b"\x89PNG\r\n\x1a\n":
            raise Failure("not a PNG")
        pos, idat = 8, b""
        while pos < len(png):
            length, kind = struct.unpack(">I4s", png[pos:pos + 8])
            body = png[pos + 8:pos + 8 + length]
            if kind == b"IHDR":
                self.width, self.height, depth, colour, _, _, interlace = struct.unpack(">IIBBBBB", body)
                if depth != 8 or colour not in (2, 6) or interlace:
                    raise Failure("a PNG kind this reader does not know")
                self.channels = 3 if colour == 2 else 4
            elif kind == b"IDAT":
                idat += body
            pos += 12 + length
        self.rows = self._unfilter(zlib.decompress(idat))

    def _unfilter(self, raw):
        n, stride = self.channels, self.width * self.channels
        rows, previous, pos = [], bytes(stride), 0
        # A row's bytes as one number, so that a whole row is added byte by
        # byte (each modulo 256) in a few operations on it: the filters
        # chromium writes its fast screenshots with, and most of the others,
        # are such sums.
        low = int.from_bytes(b"\x7f" * stride, "big")
        high = int.from_bytes(b"\x80" * stride, "big")
        add = lambda a, b: ((a & low) + (b & low)) ^ ((a ^ b) & high)
        for _ in range(self.height):
            kind, line = raw[pos], raw[pos + 1:pos + 1 + stride]
            pos += 1 + stride
            if kind == 0:
                rows.append(line)
                previous = line
                continue
            if kind == 1 or kind == 2:
                value = int.from_bytes(line, "big")
                if kind == 2:  # up: the byte above added
                    value = add(value, int.from_bytes(previous, "big"))
                else:  # sub: the byte n to the left added, so each byte is the sum of its column's run
                    shift = 8 * n
                    while shift < 8 * stride:
                        value = add(value, value >> shift)
                        shift *= 2
                line = value.to_bytes(stride, "big")
                rows.append(line)
                previous = line
                continue
            line = bytearray(line)
            for i in range(stride):
                left = line[i - n] if i >= n else 0
                up = previous[i]
                if kind == 3:
                    line[i] = (line[i] + (left + up) // 2) & 255
                elif kind == 4:
                    corner = previous[i - n] if i >= n else 0
                    p = left + up - corner
                    pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                    line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
            rows.append(bytes(line))
            previous = line
        return rows

    def pixel(self, x, y):
        at = x * self.channels
        return tuple(self.rows[y][at:at + 3])

    def rgb_row(self, y):
        """Row y's red, green and blue, three bytes a pixel."""
        row = self.rows[y]
        if self.channels == 3:
            return row
        rgb = bytearray(self.width * 3)
        for c in range(3):
            rgb[c::3] = row[c::4]
        return bytes(rgb)

    def save(self, path):
        with open(path, "wb") as f:
            f.write(self.png)


def differing_pixels(a, b):
    """How many pixels of two pictures of one size differ in colour."""
    differ = 0
    for y in range(a.height):
        one, other = a.rgb_row(y), b.rgb_row(y)
        if one != other:
            differ += sum(1 for x in range(0, len(one), 3) if one[x:x + 3] != other[x:x + 3])
    return differ


def f32(value):
    return struct.unpack("f", struct.pack("f", value))[0]


def view_for(width, height):
    """The view's scale and offset for a drawing buffer, as the game computes
    them: the whole grid with square cells, filling the height on a wide
    screen (centred across), the width on a narrow one (centred up and down)."""
    aspect = f32(width / height)
    sx = f32(f32(f32(1.7857143) / aspect) * f32(2 / 250))
    sy = f32(2 / 140)
    m = f32(f32(sx * 250) * 0.5)
    if m > 1:
        sx, sy = f32(sx / m), f32(sy / m)
        oy = -f32(f32(sy * 140) * 0.5)
    else:
        oy = -1.0
    ox = f32(max(f32(1 - f32(f32(sx * 250) * 0.5)), 0.0) - 1)
    return sx, sy, ox, oy


def cell_pixel(width, height, x, y):
    """The drawing-buffer pixel (from the top-left) at the middle of cell (x, y)."""
    sx, sy, ox, oy = view_for(width, height)
    nx, ny = sx * (x + 0.5) + ox, sy * (y + 0.5) + oy
    return int((nx + 1) / 2 * width), int(height - (ny + 1) / 2 * height)


def parse_report(text):
    """The runner's report as {record: [fields]}; entities keep their index."""
    records = {}
    for line in text.splitlines():
        fields = line.split()
        if fields:
            key = fields[0] if fields[0] != "entity" else "entity " + fields[1]
            records[key] = fields[1:]
    return records
