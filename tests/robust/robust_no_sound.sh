#!/usr/bin/env bash
# No ALSA device at all (the default device names a card that does not exist, whatever the
# machine has): the saver asks for DirectSound, gets no device, draws its scene silently and
# ends cleanly. The same trace of a run with a device (ALSA's file device) must show the
# device opened, or its absence here would prove nothing.
. "$(dirname "$0")/robust_common.sh"
fw_session_start
cd "$FW_SESSION"

# traced_run LOG WHAT: one full-screen run with DirectSound's trace in LOG, ended by a key.
traced_run() {
  fw_spawn saver env WINEDEBUG="$WINEDEBUG,trace+dsound" wine "$FW_SCR" /s 2>"$1"
  probe find --class "$SAVER_CLASS" --timeout 60000 >/dev/null || fw_fail "$2: no saver window"
  fw_wait_until 20 shows_scene || fw_fail "$2: nothing drawn"
  repeat_until_gone "$saver" 40 xdotool key space || fw_fail "$2: a key did not end the saver"
  expect_exit "$saver" 10 "$2"
  grep -q ':trace:dsound:DirectSoundCreate8 ' "$1" || fw_fail "$2: the saver did not ask for DirectSound"
}
# A device opened and a buffer made on it.
opened() { grep -E ':trace:dsound:(DSOUND_PrimaryOpen|secondarybuffer_create) ' "$1" | head -3; }

cat >"$HOME/.asoundrc" <<ASOUND
pcm.!default { type file; slave.pcm "null"; file "$FW_SESSION/out.raw"; format "raw" }
pcm.null { type null }
ASOUND
traced_run "$FW_SESSION/device.log" "with a device"
[ -n "$(opened "$FW_SESSION/device.log")" ] || fw_fail "the trace shows no device where there is one"

cat >"$HOME/.asoundrc" <<'ASOUND'
pcm.!default { type hw; card 29 }
ctl.!default { type hw; card 29 }
ASOUND
traced_run "$FW_SESSION/dsound.log" "no sound device"
found=$(opened "$FW_SESSION/dsound.log")
[ -z "$found" ] || fw_fail "the saver had a sound device: $found"
echo PASS
