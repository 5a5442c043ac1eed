#!/usr/bin/python3
"""Figures of the page, each set against a baseline measured in the same run; never fails on
a clock: one frame in the browser (software WebGL, the callback's time to the end of its
drawing, median of many) against the same scene through the same OpenGL ES 2 renderer drawn
natively offscreen at the same size; the time from the page's navigation to its first draw
against the native scene's setup and first frame; the page's size against its pictures and music.
usage: web_bench.py PAGE NATIVE_BUILD SOURCE_DIR WORK_DIR"""
import glob
import os
import shutil
import statistics
import subprocess
import sys
import time

from web_lib import Browser, Setup, fail, log

SIZE = (1024, 768)
FRAMES = 90


def main(argv):
    setup = Setup(argv)
    try:
        return measure(setup)
    finally:
        shutil.rmtree(setup.work, ignore_errors=True)


def measure(setup):
    bench = os.path.join(setup.native, "bench/web/fw_es2_frame_bench")
    r = subprocess.run([bench, str(SIZE[0]), str(SIZE[1]), str(FRAMES)], capture_output=True, text=True)
    if r.returncode != 0:
        fail("the native bench failed: " + r.stderr)
    native_first, native = [float(v) for v in r.stdout.split()]
    with Browser(setup, *SIZE) as b:
        b.driver.get("file://" + os.path.abspath(setup.page))
        b.wait_for("the first frame", "document.body.classList.contains('drawn')")
        first = b.js("return __fw.firstDraw")
        time.sleep(1)
        b.js("__fw.timeFrames = true")
        b.wait_for("%d timed frames" % FRAMES, "__fw.frameMs.length >= %d" % FRAMES, 120)
        browser = statistics.median(b.js("return __fw.frameMs")[:FRAMES])
        b.check_console("bench")
    page = os.path.getsize(setup.page)
    content = sum(os.path.getsize(f) for f in glob.glob(os.path.join(setup.source, "resources", "*"))
                  if os.path.isfile(f))
    log("frame %dx%d        browser %8.2f ms   native ES 2 %8.2f ms   ratio %.2f"
        % (SIZE[0], SIZE[1], browser, native, browser / native))
    log("first frame        browser %8.0f ms   native ES 2 %8.0f ms   ratio %.2f"
        % (first, native_first, first / native_first))
    log("page size     %10d bytes   resources %10d bytes   ratio %.2f" % (page, content, page / content))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
