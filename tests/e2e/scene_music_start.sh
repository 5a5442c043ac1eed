#!/bin/bash
# The music starts within about two seconds of the first frame: the first change of the
# local second restarts the player, and the next frame starts its buffer.
set -u
source "$FW_SOURCE_DIR/tests/harness/lib.sh"

audio_dir=$(mktemp -d "${TMPDIR:-/tmp}/fernwick-audio.XXXXXX")
audio="$audio_dir/out.raw"
: >"$audio"
fw_session_start --audio-file "$audio"
cd "$FW_SESSION" || fw_fail "no session folder"

export TZ=UTC
fw_spawn saver env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime '2026-12-09 10:08:30' \
  wine "$FW_SCR" /s
wine "$FW_PROBE" find --class WindowsScreenSaverClass --timeout 20000 >/dev/null ||
  fw_fail "no saver window"
shown=$SECONDS

has_sound() { [ "$(LC_ALL=C tr -d '\000' <"$audio" | head -c 1 | wc -c)" -gt 0 ]; }
if ! fw_wait_until 10 has_sound; then
  rm -rf "$audio_dir"
  fw_fail "no music in the captured output within 10 s"
fi
delay=$((SECONDS - shown))
fw_log "music after ${delay} s"
rm -rf "$audio_dir"
# Whole seconds from the window's appearance: up to a second for the first second change,
# a frame to start, and the platform's mixing period.
[ "$delay" -le 3 ] || fw_fail "music started $delay s after the first frame"
echo "PASS"
