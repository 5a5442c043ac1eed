#!/bin/bash
# fernwick --overlay on two outputs of a headless sway for FW_BENCH_SECONDS (default 10)
# each: its CPU use (user + system time over wall time) while it draws, and while the
# compositor sends no frame callbacks (sway stopped, as an output that is off sends none).
# The baseline, measured first in the same run, is a loop that never sleeps: one core, or
# what of it the machine gives. Run as root (sway runs as nobody):
#   FW_HACK=build/native/linux_host/fernwick FW_SOURCE_DIR=. bash bench/linux_host/wayland_bench.sh
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
source "$FW_SOURCE_DIR/tests/linux_host/sway.sh"
seconds=${FW_BENCH_SECONDS:-10}
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# share PID: CPU seconds per wall second of PID over the bench time.
share() {
  local before after
  before=$(cpu_ticks "$1")
  sleep "$seconds"
  after=$(cpu_ticks "$1")
  awk -v d=$((after - before)) -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.4f", d / t / s }'
}

( while :; do :; done ) &
busy=$!
FW_PIDS+=($busy)
baseline=$(share "$busy")
kill "$busy"

fw_sway_start 2
fw_bg hack overlay "${FW_NOBODY[@]}" "$(readlink -f "$FW_HACK")" --overlay --no-sound
fw_wait_until 30 fw_shows_clock "$FW_SESSION/probe.png" HEADLESS-1 || fw_fail "--overlay drew nothing"
drawing=$(share "$hack")
kill -STOP "$FW_SWAY_PID"
sleep 0.5
idle=$(share "$hack")
kill -CONT "$FW_SWAY_PID"
kill "$hack"

awk -v b="$baseline" -v d="$drawing" -v i="$idle" 'BEGIN {
  printf "wayland --overlay, 2 outputs: baseline busy loop %.1f%% of a core; drawing %.1f%% (%.3f of the baseline); no frame callbacks %.2f%% (%.4f of the baseline)\n",
    100 * b, 100 * d, d / b, 100 * i, i / b }'
