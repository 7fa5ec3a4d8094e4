"""A small W3C WebDriver client for the browser tests: starts the system's chromedriver, opens a
headless browser session at a phone's size, and offers what the tests use (navigate, run script,
touch taps, screenshots decoded to RGB rows). Standard library only."""

import base64
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time
import urllib.request
import zlib


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def chromium_flags(width, height, profile, paced):
    flags = ["--headless", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
             "--disable-background-networking", "--disable-component-update", "--disable-sync",
             "--no-first-run", "--user-data-dir=" + profile, f"--window-size={width},{height}"]
    if not paced:
        flags += ["--disable-frame-rate-limit", "--disable-gpu-vsync"]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")  # the browser's sandbox refuses to run as root
    return flags


class Browser:
    """One chromedriver and one headless browser session with an empty profile of its own. Its
    frames come at a display's refresh rate, or with paced=False as fast as the page draws them
    (a match at a fixed frame time then plays in less time, and the same)."""

    def __init__(self, browser_binary, driver_binary, width, height, pixel_ratio, paced=True):
        self.profile = tempfile.mkdtemp(prefix="browser-profile-")
        self.port = free_port()
        self.driver = subprocess.Popen([driver_binary, f"--port={self.port}"], stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
        self.base = f"http://127.0.0.1:{self.port}"
        self._wait_for_driver()
        options = {"binary": browser_binary, "args": chromium_flags(width, height, self.profile, paced),
                   "mobileEmulation": {"deviceMetrics": {"width": width, "height": height,
                                                         "pixelRatio": pixel_ratio, "touch": True}}}
        answer = self._call("POST", "/session", {"capabilities": {"alwaysMatch": {
            "browserName": "chrome", "goog:chromeOptions": options, "pageLoadStrategy": "normal"}}})
        self.session = f"/session/{answer['sessionId']}"

    def _wait_for_driver(self):
        deadline = time.monotonic() + 20
        while time.monotonic() < deadline:
            try:
                self._call("GET", "/status")
                return
            except OSError:
                time.sleep(0.1)
        raise RuntimeError("chromedriver did not start")

    def _call(self, method, path, body=None):
        data = None if body is None else json.dumps(body).encode()
        request = urllib.request.Request(self.base + path, data=data, method=method,
                                         headers={"Content-Type": "application/json"})
        try:
            with urllib.request.urlopen(request, timeout=120) as response:
                return json.loads(response.read() or b"{}").get("value")
        except urllib.error.HTTPError as error:
            raise RuntimeError(f"{method} {path}: {error.read().decode(errors='replace')[:500]}") from None

    def open(self, url):
        self._call("POST", self.session + "/url", {"url": url})

    def run(self, script, *args):
        return self._call("POST", self.session + "/execute/sync", {"script": script, "args": list(args)})

    def wait_for(self, script, timeout, what):
        """Runs `script` until it returns something true; that value, or an error naming `what`."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.run(script)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"timed out after {timeout} s waiting for {what}")
            time.sleep(0.1)

    def tap(self, x, y):
        """One finger down and up at page coordinates (CSS pixels)."""
        self._call("POST", self.session + "/actions", {"actions": [{
            "type": "pointer", "id": "finger", "parameters": {"pointerType": "touch"},
            "actions": [{"type": "pointerMove", "duration": 0, "x": int(x), "y": int(y), "origin": "viewport"},
                        {"type": "pointerDown", "button": 0}, {"type": "pause", "duration": 120},
                        {"type": "pointerUp", "button": 0}]}]})
        self._call("DELETE", self.session + "/actions")

    def screenshot(self):
        """The page as (width, height, rows of RGB bytes)."""
        return decode_png(base64.b64decode(self._call("GET", self.session + "/screenshot")))

    def pixel(self, x, y):
        """The colour drawn at page coordinates (CSS pixels), read through the browser's own
        screenshot of that one spot."""
        shot = self._call("POST", self.session + "/goog/cdp/execute", {
            "cmd": "Page.captureScreenshot",
            "params": {"format": "png", "clip": {"x": x, "y": y, "width": 1, "height": 1, "scale": 1}}})
        _, _, rows = decode_png(base64.b64decode(shot["data"]))
        return tuple(rows[0][0:3])

    def close(self):
        try:
            self._call("DELETE", self.session)
        except (OSError, RuntimeError, AttributeError):
            pass
        self.driver.terminate()
        try:
            self.driver.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.driver.kill()
        shutil.rmtree(self.profile, ignore_errors=True)


def decode_png(data):
    """8-bit RGB or RGBA PNG (what browsers write) to (width, height, rows of RGB bytes)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, channels = 8, b"", 0, 0, 0
    while pos < len(data):
        length = int.from_bytes(data[pos:pos + 4], "big")
        kind, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + length]
        pos += 12 + length
        if kind == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            if body[8] != 8 or body[9] not in (2, 6) or body[12] != 0:
                raise ValueError("only 8-bit RGB or RGBA, not interlaced")
            channels = 3 if body[9] == 2 else 4
        elif kind == b"IDAT":
            idat += body
    raw, stride = zlib.decompress(idat), width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        kind, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up, corner = previous[i], previous[i - channels] if i >= channels else 0
            if kind == 1:
                line[i] = (line[i] + left) & 255
            elif kind == 2:
                line[i] = (line[i] + up) & 255
            elif kind == 3:
                line[i] = (line[i] + (left + up) // 2) & 255
            elif kind == 4:
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                line[i] = (line[i] + (left if pa <= pb and pa <= pc else up if pb <= pc else corner)) & 255
        previous = line
        rows.append(bytes(line) if channels == 3 else bytes(b for j in range(0, stride, 4) for b in line[j:j + 3]))
    return width, height, rows
