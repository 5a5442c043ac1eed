#!/usr/bin/python3
"""The page in a real browser. Scenarios:
  clock   at a fixed browser time, served and from disk, at 800x600 and letterboxed at
          1000x600: the canvas is the window's pixels and shows the render tool's picture.
  sound   served and from disk: nothing plays before a click; after it the context runs at the
          music's rate and what reaches the speakers is the music; (served) "m" silences it,
          "m" again brings it back where the music has got to.
  hidden  a hidden page asks for no frames and lets the sound go; shown again, its first
          picture shows the time of then, and the sound runs again.
  broken  no WebGL, a truncated page, a browser refusing sound, ?sound=0.
Every scenario fails on an error in the browser's console.
usage: web_page_test.py PAGE NATIVE_BUILD SOURCE_DIR WORK_DIR [SCENARIO]"""
import os
import shutil
import subprocess
import sys
import time

from selenium.webdriver.common.action_chains import ActionChains

from web_lib import (START, Browser, Server, compare_with_scene, fail, log, page_urls,
                     run_scenarios, take_sound)

RATE = 44100
NO_WEBGL = "This browser cannot draw the clock: WebGL is turned off or not available here."
INCOMPLETE = "This page is incomplete: part of it is missing. Download fernwick.html again."
REFUSED = "This browser refused to play sound: the clock goes on without music."
LAST_SHOT = 45 - START[2]  # seconds past the start: no figure plays before second 45
QUIET_OVERLAYS = ("document.getElementById('hint').classList.contains('gone')"
                  " && document.body.classList.contains('still')")


def drawn(b):
    b.wait_for("the first frame", "document.body.classList.contains('drawn')")


def quiet(b):
    """The hint and the mute button out of the shot at once, so that the shot comes early
    in the run and the render tool's run stays short (their fading is faded() below)."""
    b.js("for (const id of ['hint', 'mute']) document.getElementById(id).style.visibility = 'hidden'")


def faded(b):
    """The hint and the mute button fade by themselves, and the pointer hides."""
    b.wait_for("the hint and the button to fade", QUIET_OVERLAYS, 30)


def stand_soon(b, ahead):
    """The page's clock stops at the end of a second AHEAD or more seconds from now."""
    at = int(b.js("return __fw.elapsed()")) + ahead
    if at >= LAST_SHOT:
        fail("the page took too long: its clock is past %d s before the shot" % (at - ahead))
    b.js("__fw.standAt = arguments[0]", at)
    return at


def settled_shot(b, path, at):
    """Once the clock stands in second AT: screenshots half a second apart until two agree
    (the second marker's light-up has run out), the last one in PATH."""
    b.wait_for("the clock to stand", "__fw.elapsed() > %d" % (at + 1), 30)
    before = b.shot(path + ".before.png")
    for _ in range(60):
        time.sleep(0.5)
        b.shot(path)
        r = subprocess.run(["compare", "-metric", "AE", "-fuzz", "20%", before, path, "null:"],
                           capture_output=True, text=True)
        if r.returncode > 1:
            fail("compare failed: " + r.stderr)
        if r.stderr.split()[0] == "0":
            return path
        os.replace(path, before)
    fail("the picture never settled")


def check_pixels(b, shot, label):
    """The canvas's drawing buffer is the window's size in pixels, as the screenshot."""
    ratio, canvas = b.js("return devicePixelRatio"), b.canvas_size()
    size = subprocess.run(["identify", "-format", "%w %h", shot], capture_output=True, text=True)
    shot_size = [int(v) for v in size.stdout.split()]
    if ratio != 1 or canvas != [b.width, b.height] or shot_size != canvas:
        fail("%s: canvas %s, screenshot %s, window %dx%d at ratio %s"
             % (label, canvas, shot_size, b.width, b.height, ratio))


def scenario_clock(setup):
    server = Server(os.path.dirname(os.path.abspath(setup.page)))
    urls = page_urls(setup, server)
    try:
        with Browser(setup, 800, 600) as b:
            for origin, width, height in [("http", 800, 600), ("file", 1000, 600)]:
                label = "%s-%dx%d" % (origin, width, height)
                b.size(width, height)
                b.driver.get(urls[origin])
                drawn(b)
                log("%s: drawn" % label)
                quiet(b)
                at = stand_soon(b, 1)
                shot = settled_shot(b, os.path.join(setup.work, label + ".png"), at)
                log("%s: shot" % label)
                check_pixels(b, shot, label)
                compare_with_scene(setup, shot, at, label)
                if origin == "http":
                    faded(b)
                b.check_console(label)
    finally:
        server.close()


def click(b):
    ActionChains(b.driver).move_to_element(b.driver.find_element("id", "clock")).click().perform()


def press(b, key):
    ActionChains(b.driver).send_keys(key).perform()


def frames(b):
    return b.js("return __fw.capturedFrames")


def wait_frames(b, count, what):
    b.wait_for(what, "__fw.capturedFrames >= %d" % count, 60)


def music_path(setup):
    folder = os.path.join(setup.source, "resources")
    return os.path.join(folder, sorted(f for f in os.listdir(folder) if f.startswith("130") and f.endswith(".ogg"))[0])


def first_sound(data):
    for i in range(0, len(data), 2):
        if data[i] or data[i + 1]:
            return i // 4
    return None


class Music:
    """The decoded music; captures that may begin anywhere in it checked with the project's
    matcher, which wants the music from its start: the decoded music up to where the capture
    should be, then the capture, must be the music once."""

    def __init__(self, setup):
        self.setup = setup
        raw = os.path.join(setup.work, "decoded.raw")
        subprocess.run(["sox", "-q", music_path(setup), "-t", "raw", "-r", str(RATE), "-e", "signed",
                        "-b", "16", "-c", "2", raw], check=True)
        with open(raw, "rb") as f:
            self.decoded = f.read()

    def place(self, capture, frame):
        """A frame of the capture from FRAME on, within half a second, and the music's frame it
        plays (within rounding), or None: the first frames may be a partial piece."""
        near = lambda a, b: all(abs(x - y) <= 2 for x, y in zip(memoryview(a).cast("h"), memoryview(b).cast("h")))
        for probe in range(frame, frame + RATE // 2, 64):
            piece = capture[probe * 4:probe * 4 + 4096]
            at = self.decoded.find(piece[:16])
            while at >= 0:
                if at % 4 == 0 and near(self.decoded[at:at + len(piece)], piece):
                    return probe, at // 4
                at = self.decoded.find(piece[:16], at + 1)
        return None

    def check(self, capture, frame, music_frame, seconds, label):
        """The capture from FRAME on is the music from MUSIC_FRAME on, SECONDS of it at least."""
        path = os.path.join(self.setup.work, label + ".raw")
        with open(path, "wb") as f:
            f.write(self.decoded[:music_frame * 4])
            f.write(capture[frame * 4:])
        r = subprocess.run([self.setup.music_match, path, music_path(self.setup),
                            "%.2f" % (music_frame / RATE + seconds)], capture_output=True, text=True)
        log("%s: the music from %.2f s; matcher: %s" % (label, music_frame / RATE,
                                                       " ".join((r.stdout + r.stderr).split())))
        if r.returncode != 0:
            fail("%s: the sound is not the music" % label)


def scenario_sound(setup):
    music = Music(setup)
    server = Server(os.path.dirname(os.path.abspath(setup.page)))
    try:
        for origin, url in page_urls(setup, server).items():
            with Browser(setup, 800, 600) as b:
                sound_after_click(setup, music, b, origin, url, origin == "http")
    finally:
        server.close()


def sound_after_click(setup, music, b, origin, url, mute_too):
    b.driver.get(url)
    drawn(b)
    time.sleep(2)
    before = b.js("return __fw.contexts.map(c => c.context.state)")
    if "running" in before:
        fail("sound started before any gesture: contexts %s" % before)
    click(b)
    b.wait_for("a running audio context after the click",
               "__fw.contexts.length && __fw.contexts[0].context.state === 'running'")
    made = b.js("return __fw.contexts.map(c => [c.gesturesBefore, c.context.sampleRate])")
    if len(made) != 1 or made[0][0] < 1 or made[0][1] != RATE:
        fail("audio contexts made (gestures before, rate): %s" % made)
    voice = b.js("return window.FwSound && FwSound.voice && FwSound.voice.node.constructor.name")
    wait_frames(b, 6 * RATE, "6 s of sound")
    played = take_sound(b, 0, os.path.join(setup.work, "played.raw"))
    first = first_sound(played)
    placed = None if first is None else music.place(played, first)
    if placed is None:
        fail("what reached the speakers after the click is nowhere in the music")
    start, where = placed
    # The click starts the music (its first half second is quiet), not a run begun unheard.
    if where > RATE:
        fail("%s: the click joined music already %.2f s in" % (origin, where / RATE))
    music.check(played, start, where, 3, origin + ": after the click")
    log("%s: a click made one context (%s voice) and the music played" % (origin, voice))
    b.check_console(origin + ": sound")
    if not mute_too:
        return

    press(b, "m")
    muted_at = frames(b)
    if b.js("const m = document.getElementById('mute'); return [m.textContent, m.getAttribute('aria-pressed')]") != ["Sound off", "true"]:
        fail("the button does not say the sound is off")
    wait_frames(b, muted_at + 2 * RATE, "2 s of sound after the mute")
    # Within half a second the muted gain reaches the recorder.
    data = take_sound(b, muted_at + RATE // 2, os.path.join(setup.work, "muted.raw"))
    loud = sum(1 for i in range(0, len(data), 4) if data[i:i + 4] != b"\0\0\0\0")
    if loud:
        fail("after 'm' %d of %d frames still sound" % (loud, len(data) // 4))

    press(b, "m")
    back_at = frames(b)
    wait_frames(b, back_at + 3 * RATE, "3 s of sound after the second 'm'")
    whole = take_sound(b, 0, os.path.join(setup.work, "whole.raw"))
    # Muted, the music went on: it is back where it has got to.
    back_from = back_at + RATE // 2
    music.check(whole, back_from, where + back_from - start, 2, "after the second 'm'")
    b.check_console("mute")


def scenario_hidden(setup):
    with Browser(setup, 800, 600) as b:
        b.driver.get("file://" + os.path.abspath(setup.page))
        drawn(b)
        click(b)
        b.wait_for("sound", "__fw.capturedFrames > 0")
        quiet(b)
        # A second that passes with no frame leaves its marker dark until the minute ends
        # (as on every host that stops drawing), some 260 pixels a marker: the page stays
        # hidden for two seconds at most before its clock stands.
        at = stand_soon(b, 2)
        b.driver.minimize_window()
        b.wait_for("the page hidden", "document.visibilityState === 'hidden'", 10)
        b.js("__fw.hiddenCounts = [__fw.rafCalls, __fw.rafCallbacks, __fw.draws]")
        b.wait_for("the clock to stand", "__fw.elapsed() > %d" % (at + 2), 30)
        state, events, counts = b.js("return [__fw.contexts[0].context.state, __fw.visibility,"
                                     " [__fw.rafCalls, __fw.rafCallbacks, __fw.draws]]")
        hidden_counts = b.js("return __fw.hiddenCounts")
        if events != ["hidden"]:
            fail("visibility changes seen: %s" % events)
        if counts != hidden_counts:
            fail("while hidden (frame requests, callbacks, draws) went from %s to %s" % (hidden_counts, counts))
        if state != "suspended":
            fail("the audio context is %s while the page is hidden" % state)
        window = b.driver.execute_cdp_cmd("Browser.getWindowForTarget", {})["windowId"]
        b.driver.execute_cdp_cmd("Browser.setWindowBounds",
                                 {"windowId": window, "bounds": {"windowState": "normal"}})
        shot = b.shot(os.path.join(setup.work, "shown.png"))
        if b.js("return document.visibilityState") != "visible":
            fail("the page is not shown again")
        check_pixels(b, shot, "shown")
        compare_with_scene(setup, shot, at, "shown")
        log("hidden: %d frame requests, %d callbacks, %d draws before hiding; none while hidden"
            % tuple(hidden_counts))
        shown_at = frames(b)
        b.wait_for("the sound again", "__fw.contexts[0].context.state === 'running'"
                   " && __fw.capturedFrames > %d" % (shown_at + 2 * RATE), 30)
        again = take_sound(b, shown_at, os.path.join(setup.work, "again.raw"))
        if first_sound(again) is None:
            fail("the page shown again plays only silence")
        b.check_console("hidden")


def scenario_broken(setup):
    with Browser(setup, 800, 600, extra_args=["--disable-webgl"]) as b:
        b.driver.get("file://" + os.path.abspath(setup.page))
        b.wait_for("the no-WebGL message", "document.getElementById('message').textContent === %r" % NO_WEBGL, 30)
        b.check_console("no WebGL")
        log("no WebGL: the message shows")

    cut = os.path.join(setup.work, "cut", "fernwick.html")
    os.makedirs(os.path.dirname(cut))
    with open(setup.page, "rb") as f:
        whole = f.read()
    with open(cut, "wb") as f:
        f.write(whole[:len(whole) // 2])
    server = Server(os.path.dirname(cut))
    try:
        with Browser(setup, 800, 600, refuse_audio=True) as b:
            for url in [server.url + "fernwick.html", "file://" + cut]:
                b.driver.get(url)
                b.wait_for("the incomplete message at " + url,
                           "document.getElementById('message').textContent === %r" % INCOMPLETE, 30)
                b.check_console("truncated page at " + url)
            log("truncated page: the message shows, over HTTP and from disk")

            b.driver.get("file://" + os.path.abspath(setup.page) + "?sound=0")
            drawn(b)
            mute = b.js("const m = document.getElementById('mute'); return [m.textContent, m.getAttribute('aria-pressed')]")
            if mute != ["Sound off", "true"]:
                fail("?sound=0: the button shows %s" % mute)
            b.driver.get("file://" + os.path.abspath(setup.page))
            drawn(b)
            click(b)
            b.wait_for("the refusal hint", "document.getElementById('hint').textContent === %r" % REFUSED, 20)
            draws = b.js("return __fw.draws")
            time.sleep(2)
            if b.js("return __fw.draws") <= draws:
                fail("the clock stopped drawing after the refusal")
            b.check_console("refused sound")
            log("refused sound: the hint shows and the clock draws on")
    finally:
        server.close()


if __name__ == "__main__":
    sys.exit(run_scenarios({"clock": scenario_clock, "sound": scenario_sound,
                            "hidden": scenario_hidden, "broken": scenario_broken}, sys.argv))
