#!/bin/bash
# fernwick's music through ALSA's default device: captured to a file (the ALSA file
# plugin), it is the decoded music. With --no-sound nothing is opened, and with a default
# device that cannot be opened the run is silent; all three draw the same picture.
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
fw_session_start
capture=$FW_SESSION/capture.raw

capture_config() { fw_capture_sound "$HOME" "$capture"; }
run_and_end() { # LABEL ARGS...: the picture at a faked time, then Escape ends it
  local label=$1; shift
  fw_start_hack hack "$label" 10:08:16 "$@"
  local w
  w=$(xdotool search --sync --limit 1 --name '^Fernwick$') || fw_fail "$label: no window"
  fw_compare_shot "$w" 1024x768 "$label"
  [ "$label" = capture ] && { fw_wait_until 20 caught || fw_fail "no 3 s of music captured"; }
  xdotool key --window "$w" Escape 2>/dev/null
  fw_end_within "$hack" 1 || fw_fail "$label: fernwick still runs a second later"
  [ "$FW_RC" = 0 ] || fw_fail "$label: exit status $FW_RC"
}
caught() { [ -f "$capture" ] && [ "$(stat -c %s "$capture")" -gt 600000 ]; }

capture_config
run_and_end capture
"$FW_MUSIC_MATCH" "$capture" "$music" 3 >&2 || fw_fail "the captured sound is not the music"

rm -f "$capture"
run_and_end nosound --no-sound
[ ! -e "$capture" ] || fw_fail "--no-sound opened the sound device"

cat >"$HOME/.asoundrc" <<ASOUND
pcm.!default { type hw; card "absent" }
ASOUND
run_and_end nodevice
err=$FW_SESSION/nodevice.err
grep -q '^fernwick: no sound: ALSA device "default"' "$err" || fw_fail "no device, and no word of it"
! grep -q '^ALSA lib' "$err" || fw_fail "ALSA's own reports on stderr: $(head -1 "$err")"
echo PASS
