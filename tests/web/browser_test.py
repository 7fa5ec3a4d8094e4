#!/usr/bin/env python3
"""The browser build in a phone-sized headless browser (390x844 CSS pixels): the page loads and
the main screen shows, a tap on Play starts a match, the canvas draws at the phone's three device
pixels a point; then, in a second browser of half a pixel a point (which the software renderer
draws quickly), a match played by the autoplay pilot moves the level on, and a reload comes back
with the same level and coins. Prints the page's first-frame and interactive times.
Usage: browser_test.py BUILD_DIR (the folder with index.html and game.js)."""

import base64
import functools
import http.server
import json
import os
import sqlite3
import sys
import tempfile
import threading
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webdriver import Browser  # noqa: E402

WIDTH, HEIGHT, PIXEL_RATIO = 390, 844, 3  # a phone's screen in CSS pixels, three device pixels each
PILOT_PIXEL_RATIO = 0.5  # the autoplay pilot's phone: a 195x422 canvas
# The interface is laid out on a 1080x1920 reference scaled to the screen's width at this shape;
# the Play button's centre is 360 reference pixels above the bottom edge, the button 600 wide.
SCALE = WIDTH / 1080
PLAY = (WIDTH / 2, HEIGHT - 360 * SCALE)
PLAY_GREEN_PROBE = (WIDTH / 2 - 230 * SCALE, HEIGHT - 360 * SCALE)  # inside the button, left of its icon
TRACE = "/trace.jsonl"
SAVED = "/home/web_user/.local/share/sticker-drop/prefs.sqlite3"


def serve(folder):
    handler = functools.partial(QuietHandler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()


def page_address(server, *args):
    query = "&".join("arg=" + a for a in args)
    return f"http://127.0.0.1:{server.server_address[1]}/index.html" + ("?" + query if query else "")


def trace_events(browser):
    text = browser.run(f"return Module.readTextFile ? Module.readTextFile('{TRACE}') : null;") or ""
    return [json.loads(line) for line in text.splitlines() if line.strip()]


def wait_for_event(browser, name, timeout):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        found = [e for e in trace_events(browser) if e["event"] == name]
        if found:
            return found
        time.sleep(0.2)
    raise AssertionError(f"no {name!r} event in the trace after {timeout} s")


def play_button_shows(browser):
    r, g, b = browser.pixel(*PLAY_GREEN_PROBE)
    return g > 150 and g > r + 60 and g > b + 40


def canvas_size(browser):
    return browser.run("var c = document.getElementById('canvas'); return [c.width, c.height];")


def saved_user(browser):
    """Level and coins in the saved data as it stands in the page's files."""
    encoded = browser.run(f"return Module.readFileBase64('{SAVED}');")
    if not encoded:
        raise AssertionError("no saved data in the page's files")
    with tempfile.NamedTemporaryFile(suffix=".sqlite3") as copy:
        copy.write(base64.b64decode(encoded))
        copy.flush()
        with sqlite3.connect(copy.name) as db:
            (text,) = db.execute("SELECT value FROM prefs WHERE key = 'GameData'").fetchone()
    user = json.loads(text)["User"]
    return user["Level"], user["Money"]


def wait_for_saves(browser):
    browser.wait_for("return Module.pendingSaves && Module.pendingSaves() === 0;", 30, "the saved data to be stored")


def tap_starts_a_match(server):
    """A fresh page at the phone's full pixel ratio: the main screen shows, a tap on Play starts a
    match, and the canvas draws at three device pixels a point."""
    browser = Browser("/usr/bin/chromium", "/usr/bin/chromedriver", WIDTH, HEIGHT, PIXEL_RATIO)
    try:
        browser.open(page_address(server, "--trace", TRACE))
        first_frame = browser.wait_for("return window.gameFirstFrameMs;", 60, "the first frame")
        wait_for_event(browser, "level_build", 60)
        deadline = time.monotonic() + 30
        while not play_button_shows(browser):
            if time.monotonic() > deadline:
                raise AssertionError(f"the main screen's Play button is not shown at {PLAY_GREEN_PROBE}")
            time.sleep(0.1)
        interactive = browser.run("return performance.now();")
        print(f"first frame {first_frame:.0f} ms, main screen interactive {interactive:.0f} ms after the page was asked for")
        assert not [e for e in trace_events(browser) if e["event"] == "match_start"], "a match started before the tap"
        browser.tap(*PLAY)
        wait_for_event(browser, "match_start", 20)
        print("a tap on Play started a match")
        assert canvas_size(browser) == [WIDTH * PIXEL_RATIO, HEIGHT * PIXEL_RATIO], f"the canvas draws at {canvas_size(browser)}"
    finally:
        browser.close()


def pilot_moves_the_level_on_and_a_reload_keeps_it(server):
    """The autoplay pilot plays through the screens; its first match's victory moves the level on
    once the victory screen is passed (a second match is asked for, so it goes on). A fixed frame
    time and seed: the same match each time, a victory. A reload then comes back to the main
    screen with the same level and coins."""
    # The software renderer draws a phone's three pixels a point slowly, so this browser's phone
    # has half a pixel a point: the same screen in points, a canvas a sixth of the size each way.
    # Its frames are not held to a display's rate: at a fixed frame time the match stays the same.
    browser = Browser("/usr/bin/chromium", "/usr/bin/chromedriver", WIDTH, HEIGHT, PILOT_PIXEL_RATIO,
                      paced=False)
    try:
        browser.open(page_address(server, "--autoplay", "--matches", "2", "--seed", "1", "--fixed-dt", "0.0166667",
                                  "--trace", TRACE))
        ended = wait_for_event(browser, "match_end", 300)
        assert ended[0]["result"] == "victory", f"the pilot's match ended in {ended[0]}"
        small = [round(WIDTH * PILOT_PIXEL_RATIO), round(HEIGHT * PILOT_PIXEL_RATIO)]
        assert canvas_size(browser) == small, f"the pilot's canvas draws at {canvas_size(browser)}, not {small}"
        level_events = wait_for_event(browser, "level", 90)
        wait_for_saves(browser)
        level, coins = saved_user(browser)
        assert level == level_events[-1]["to"] and level > 1, f"saved level {level}, trace {level_events}"
        print(f"the pilot's match ended; saved level {level}, coins {coins}")

        browser.open(page_address(server, "--trace", TRACE))
        built = wait_for_event(browser, "level_build", 60)
        assert built[0]["level"] == level, f"after the reload the level built is {built[0]['level']}, not {level}"
        assert saved_user(browser) == (level, coins), f"after the reload the saved data holds {saved_user(browser)}"
        print(f"after a reload: level {level}, coins {coins}")
    finally:
        browser.close()


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    server = serve(sys.argv[1])
    try:
        tap_starts_a_match(server)
        pilot_moves_the_level_on_and_a_reload_keeps_it(server)
    finally:
        server.shutdown()
    print("browser test passed")


if __name__ == "__main__":
    main()
