#!/bin/bash
# The music starts with the first change of the local second after the first frame: not
# before it, and soon after it (the next frame starts the buffer, the platform mixes).
set -u
source "$FW_SOURCE_DIR/tests/harness/lib.sh"
source "$FW_SOURCE_DIR/tests/harness/fake_clock.sh"

audio_dir=$(mktemp -d "${TMPDIR:-/tmp}/fernwick-audio.XXXXXX")
audio="$audio_dir/out.raw"
: >"$audio"
fw_session_start --audio-file "$audio"
cd "$FW_SESSION" || fw_fail "no session folder"
trap 'rc=$?; rm -rf "$audio_dir"; (exit $rc); fw_session_end' EXIT

# The clock stands still until the scene is on screen, so the second cannot change earlier.
fw_clock_start "$FW_SESSION/clock" 10:08:30 || fw_fail "no faked clock"
fw_spawn saver env "${FW_CLOCK_ENV[@]}" wine "$FW_SCR" /s
wine "$FW_PROBE" find --class WindowsScreenSaverClass --timeout 60000 >/dev/null ||
  fw_fail "no saver window"
fw_wait_until 60 fw_screen_drawn "$FW_SESSION/probe.png" || fw_fail "the scene never appeared"

has_sound() { [ "$(LC_ALL=C tr -d '\000' <"$audio" | head -c 1 | wc -c)" -gt 0 ]; }
# Frames go on while the clock stands (the figure of second 30 plays, the overlay pulses):
# two pictures in a row that differ from the one before show that frames keep coming, each
# of which would have started the music had it been due.
changes=0
shot=0
import -window root "$FW_SESSION/frame0.png" 2>/dev/null || fw_fail "import failed"
frames_running() {
  local out
  shot=$((shot + 1))
  import -window root "$FW_SESSION/frame$shot.png" 2>/dev/null || fw_fail "import failed"
  out=$(compare -metric AE "$FW_SESSION/frame$((shot - 1)).png" "$FW_SESSION/frame$shot.png" null: 2>&1)
  [ $? -le 1 ] && [[ ${out%% *} =~ ^[0-9]+$ ]] || fw_fail "compare gave no figure: $out"
  [ "${out%% *}" -gt 0 ] && changes=$((changes + 1))
  [ "$changes" -ge 2 ]
}
until frames_running; do
  [ $shot -lt 60 ] || fw_fail "the picture stayed the same for 30 s: no frames"
  sleep 0.5
done
fw_log "frames seen running ($shot pictures) with the clock held"
has_sound && fw_fail "music before the local second changed"

fw_clock_run
fw_wait_until 10 has_sound || fw_fail "no music in the captured output within 10 s"
delay=$(fw_clock_elapsed)
fw_log "music ${delay} s after the clock went on"
# A second for the first change, a frame to start, and the platform's mixing period.
awk -v d="$delay" 'BEGIN { exit !(d <= 3) }' || fw_fail "music started $delay s after the clock went on"
echo "PASS"
