#!/usr/bin/env bash
# No ALSA device at all (the default device names a card that does not exist, whatever the
# machine has): the saver asks for DirectSound, gets no device, draws its scene silently and
# ends cleanly.
. "$(dirname "$0")/robust_common.sh"
fw_session_start
cd "$FW_SESSION"
cat >"$HOME/.asoundrc" <<'ASOUND'
pcm.!default { type hw; card 29 }
ctl.!default { type hw; card 29 }
ASOUND
trace=$FW_SESSION/dsound.log
fw_spawn saver env WINEDEBUG="$WINEDEBUG,trace+dsound" wine "$FW_SCR" /s 2>"$trace"
probe find --class "$SAVER_CLASS" --timeout 60000 >/dev/null || fw_fail "no saver window"
fw_wait_until 20 shows_scene || fw_fail "nothing drawn"
repeat_until_gone "$saver" 40 xdotool key space || fw_fail "a key did not end the saver"
expect_exit "$saver" 10 "no sound device"
# DirectSound was asked for a device and opened none, so no buffer was made.
grep -q ':trace:dsound:DirectSoundCreate8 ' "$trace" || fw_fail "the saver did not ask for DirectSound"
opened=$(grep -E ':trace:dsound:(DSOUND_PrimaryOpen|secondarybuffer_create) ' "$trace" | head -3)
[ -z "$opened" ] || fw_fail "the saver had a sound device: $opened"
echo PASS
