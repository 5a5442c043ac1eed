"""Shared by the browser tests of the page: Debian's Chromium headless through its driver,
the page served on 127.0.0.1 or opened from disk, the page's clock fixed from the test, the
console read for errors, and screenshots compared with the render tool's pictures."""
import base64
import functools
import http.server
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

HERE = os.path.dirname(os.path.abspath(__file__))
# The clock's start: a second from which no figure plays before the shots (second 45).
START = (19, 42, 16)
ZONE = "Asia/Kolkata"  # local time five and a half hours off UTC: the page must use the zone


class Failure(Exception):
    pass


def fail(text):
    raise Failure(text)


T0 = time.monotonic()


def log(text):
    print("[%5.1f s] %s" % (time.monotonic() - T0, text), flush=True)


class Setup:
    """The page and the native build's tools, from the command line:
    PAGE NATIVE_BUILD SOURCE_DIR WORK_DIR."""

    def __init__(self, argv):
        if len(argv) < 5:
            sys.exit("usage: %s PAGE NATIVE_BUILD SOURCE_DIR WORK_DIR [SCENARIO]" % argv[0])
        self.page, self.native, self.source, work = argv[1:5]
        self.scenario = argv[5] if len(argv) > 5 else None
        self.render_tool = os.path.join(self.native, "tools/render/fw_render")
        self.music_match = os.path.join(self.native, "tests/linux_host/fw_music_match")
        os.makedirs(work, exist_ok=True)
        self.work = tempfile.mkdtemp(prefix="web-", dir=work)
        if not os.path.exists(self.page):
            fail("missing: " + self.page)


class Server:
    """A folder served on 127.0.0.1 at a free port, from a thread of the test."""

    def __init__(self, folder):
        handler = functools.partial(Quiet, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Browser:
    """Headless Chromium with software WebGL and a profile of its own; the driver and the
    browser end (their process group) however the test ends."""

    def __init__(self, setup, width, height, extra_args=(), fix_clock=True, refuse_audio=False):
        self.profile = tempfile.mkdtemp(prefix="profile-", dir=setup.work)
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/lib/chromium/chromium"
        for a in ["--headless=new", "--no-sandbox", "--use-angle=swiftshader",
                  "--enable-unsafe-swiftshader", "--user-data-dir=" + self.profile,
                  "--no-first-run", "--disable-background-networking", "--disable-dev-shm-usage",
                  "--window-size=%d,%d" % (width + 100, height + 200), *extra_args]:
            options.add_argument(a)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.service = Service("/usr/bin/chromedriver", log_path=os.path.join(setup.work, "chromedriver.log"),
                               popen_kw={"start_new_session": True})
        self.driver = None
        try:
            self.driver = webdriver.Chrome(service=self.service, options=options)
            self.driver.set_script_timeout(60)
            self.size(width, height)
            self.driver.execute_cdp_cmd("Emulation.setTimezoneOverride", {"timezoneId": ZONE})
            with open(os.path.join(HERE, "page_probe.js")) as f:
                probe = f.read()
            config = {"hour": START[0], "minute": START[1], "second": START[2],
                      "fixClock": fix_clock, "refuseAudio": refuse_audio}
            self.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                        {"source": probe.replace("__FW_CONFIG__", json.dumps(config))})
        except BaseException:
            self.close()
            raise
        self.console = []

    def size(self, width, height):
        self.width, self.height = width, height
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                    {"width": width, "height": height, "deviceScaleFactor": 1,
                                     "mobile": False})

    def close(self):
        try:
            if self.driver is not None:
                self.driver.quit()
        except Exception as e:
            log("the driver did not quit: %s" % e)
        process = getattr(self.service, "process", None)
        if process is not None:
            try:
                os.killpg(process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
            process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def wait_for(self, what, script, seconds=60):
        """Polls SCRIPT (an expression) until it is true; fails naming WHAT."""
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if self.js("return !!(%s)" % script):
                return
            time.sleep(0.2)
        fail("%s: not within %d s" % (what, seconds))

    def check_console(self, what, allow=()):
        """No SEVERE entry (errors, uncaught exceptions) in the console since the last look."""
        entries = self.driver.get_log("browser")
        self.console += entries
        bad = [e for e in entries if e["level"] == "SEVERE" and not any(a in e["message"] for a in allow)]
        if bad:
            fail("%s: the console has errors: %s" % (what, json.dumps(bad, indent=1)))

    def shot(self, path):
        if not self.driver.save_screenshot(path):
            fail("no screenshot")
        return path

    def canvas_size(self):
        return self.js("const c = document.getElementById('clock'); return [c.width, c.height]")


def page_urls(setup, server):
    """The page over HTTP and from disk."""
    return {"http": server.url + os.path.basename(setup.page),
            "file": "file://" + os.path.abspath(setup.page)}


def bash(setup, script, *args):
    """SCRIPT with the project's picture comparison functions sourced; its stdout."""
    full = 'source "$FW_SOURCE_DIR/tests/harness/pulse_range.sh"\n' + script
    env = dict(os.environ, FW_SOURCE_DIR=setup.source)
    r = subprocess.run(["bash", "-c", full, "bash", *args], env=env, capture_output=True, text=True)
    if r.returncode != 0:
        fail("%s\n%s" % (r.stderr.strip(), r.stdout.strip()))
    return r.stdout.strip()


def outside_pulse(setup, shot, dark, bright):
    return float(bash(setup, 'fw_outside_pulse "$1" "$2" "$3" "$4" && echo "$FW_DIFFERING"',
                      shot, dark, bright, os.path.dirname(shot)))


def render(setup, seconds_past, run, size, pulse, out):
    t = START[0] * 3600 + START[1] * 60 + START[2] + seconds_past
    clock = "%02d:%02d:%02d" % (t // 3600 % 24, t // 60 % 60, t % 60)
    r = subprocess.run([setup.render_tool, "--time", clock, "--run", "%.2f" % run, "--size", size,
                        "--pulse", str(pulse), "--out", out], capture_output=True, text=True)
    if r.returncode != 0:
        fail("render tool failed: " + r.stderr)


def compare_with_scene(setup, shot, at, label):
    """SHOT, taken while the page's clock stood in second AT past the start, against the
    render tool's pictures of that moment at the shot's size: every pixel between the darkest
    and the brightest pulse but for a few; the next second's picture must exceed that limit,
    or the comparison could not see a clock one second off. Returns the pixels outside."""
    size = bash(setup, 'identify -format "%wx%h" "$1"', shot)
    d = os.path.dirname(shot)
    run = at + 0.95
    dark, bright, nxt = [os.path.join(d, "%s-%s.png" % (label, n)) for n in ("dark", "bright", "next")]
    render(setup, 0, run, size, 0, dark)
    render(setup, 0, run, size, 3, bright)
    differing = outside_pulse(setup, shot, dark, bright)
    limit = int(bash(setup, 'fw_pulse_limit "$1"', size))
    log("%s: %s, clock at %d s past the start, %d pixels outside the pulse range (limit %d)"
        % (label, size, at, differing, limit))
    if differing > limit:
        keep = os.path.join(os.path.dirname(setup.work), "web_%s_actual.png" % label)
        shutil.copy(shot, keep)
        fail("%s: the picture differs from the rendered scene in %d pixels (kept in %s)"
             % (label, differing, keep))
    render(setup, 1, run, size, 1.5, nxt)
    off = outside_pulse(setup, nxt, dark, bright)
    if off <= limit:
        fail("%s: the picture of the next second, %d pixels off, passes the limit %d" % (label, off, limit))
    return differing


def take_sound(browser, from_frame, path):
    data = base64.b64decode(browser.js("return __fw.takeSound(arguments[0])", from_frame))
    with open(path, "wb") as f:
        f.write(data)
    return data


def run_scenarios(scenarios, argv):
    """Runs the scenario named on the command line (or all); PASS or the failure."""
    setup = Setup(argv)
    for tool in [setup.render_tool, setup.music_match]:
        if not os.path.exists(tool):
            fail("missing: " + tool)
    chosen = [setup.scenario] if setup.scenario else list(scenarios)
    try:
        for name in chosen:
            log("--- " + name)
            scenarios[name](setup)
    except Failure as e:
        print("FAIL: %s" % e, file=sys.stderr, flush=True)
        return 1
    finally:
        if not os.environ.get("FW_KEEP_WORK"):
            shutil.rmtree(setup.work, ignore_errors=True)
    print("PASS")
    return 0
