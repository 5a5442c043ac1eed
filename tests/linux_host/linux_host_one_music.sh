#!/bin/bash
# One music per user session: two copies of fernwick on one display (as XScreenSaver runs
# one per monitor) both draw, only one opens the sound device, and what is captured is the
# music once, not two streams mixed; when the copy that plays ends, the other takes the
# music over (as a copy started while the last one still lets go does). The lock lives in $XDG_RUNTIME_DIR when the session
# has one, and is an abstract socket otherwise: both are tried. (Each display has its own:
# other tests' copies on their own displays play on.)
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
fw_session_start 1024x768
capture=$FW_SESSION/capture.raw
fw_capture_sound "$HOME" "$capture"

# Two windows of the test's, kept open by a pipe the script holds.
windows=()
mkfifo "$FW_SESSION/windows.in"
exec {hold}<>"$FW_SESSION/windows.in"
for n in 1 2; do
  "$FW_TEST_WINDOW" 400 300 <"$FW_SESSION/windows.in" >"$FW_SESSION/window$n.id" &
  FW_PIDS+=($!)
  shown() { [ -s "$FW_SESSION/window$n.id" ]; }
  fw_wait_until 20 shown || fw_fail "test window $n did not appear"
  windows+=("$(cat "$FW_SESSION/window$n.id")")
done
# Side by side, as on two monitors.
xdotool windowmove --sync "${windows[1]}" 500 0 || fw_fail "the second window did not move"

# Whether PID has the capture file open, that is, opened the sound device.
plays() { ls -l "/proc/$1/fd" 2>/dev/null | grep -qF -- "$capture"; }
caught() { [ -f "$capture" ] && [ "$(stat -c %s "$capture")" -gt 1000000 ]; }

two_copies() { # LABEL: both draw, one plays, the capture is the music
  local label=$1 pids=() pid n=0 playing=0
  rm -f "$capture"
  for id in "${windows[@]}"; do
    n=$((n + 1))
    fw_spawn pid "$label$n" "$FW_HACK" -root -window-id "$id"
    pids+=("$pid")
  done
  n=0
  for id in "${windows[@]}"; do
    n=$((n + 1))
    fw_wait_until 30 fw_drawn "$FW_SESSION/$label$n.png" "$id" || fw_fail "$label: copy $n draws nothing"
  done
  fw_wait_until 30 caught || fw_fail "$label: no 5 s of music captured"
  local player other
  for pid in "${pids[@]}"; do
    if plays "$pid"; then playing=$((playing + 1)) player=$pid; else other=$pid; fi
  done
  [ "$playing" = 1 ] || fw_fail "$label: $playing copies opened the sound device, not 1"
  "$FW_MUSIC_MATCH" "$capture" "$music" 3 >&2 || fw_fail "$label: the captured sound is not the music once"
  # The copy that plays ends: the other takes the music over.
  kill -TERM "$player"
  fw_end_within "$player" 5 || fw_fail "$label: the playing copy still runs after SIGTERM"
  local ended=$EPOCHREALTIME
  fw_wait_until 10 plays "$other" || fw_fail "$label: the other copy never took the music over"
  fw_log "$label: both drew, one played; the other played $(awk -v a="$ended" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.1f", b - a }') s after it ended"
  kill -TERM "$other"
  fw_end_within "$other" 5 || fw_fail "$label: a copy still runs after SIGTERM"
}

unset XDG_RUNTIME_DIR
two_copies socket
export XDG_RUNTIME_DIR=$FW_SESSION/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"
two_copies runtime-dir
[ -e "$XDG_RUNTIME_DIR/fernwick-music-$DISPLAY.lock" ] || fw_fail "no lock file in XDG_RUNTIME_DIR"
echo PASS
