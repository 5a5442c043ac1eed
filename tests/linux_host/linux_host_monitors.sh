#!/bin/bash
# Two monitors: the XScreenSaver daemon starts one copy of fernwick per monitor (a nested
# Xephyr display with two heads); both draw, one sound device is opened, and what is
# captured is the music once. The daemon runs as nobody, as in the daemon scenario.
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
source "$FW_SOURCE_DIR/tests/linux_host/xscreensaver_lib.sh"
FW_XVFB_ARGS=-ac fw_session_start 1824x768
fw_xs_install

# The two heads, 1024x768 and 800x600 side by side.
mkfifo "$FW_SESSION/xephyr.fd"
Xephyr -displayfd 3 -ac -screen 1024x768 -screen 800x600 +xinerama -extension RANDR \
  3>"$FW_SESSION/xephyr.fd" >"$FW_SESSION/xephyr.log" 2>&1 </dev/null &
FW_PIDS+=($!)
read -r -t 20 n <"$FW_SESSION/xephyr.fd" || fw_fail "Xephyr did not start"
export DISPLAY=":$n"

capture=$xs_tmp/capture.raw
fw_capture_sound "$xs_home" "$capture"
fw_xs_programs "$hack --root"
fw_xs_daemon_start
as_nobody xscreensaver-command -activate >/dev/null || fw_fail "-activate failed"

hacks() { sed -n "s|.*forked \"$hack --root\" in pid \([0-9]*\).*|\1|p" "$FW_SESSION/xscreensaver.err"; }
two() { [ "$(hacks | wc -l)" -ge 2 ]; }
fw_wait_until 30 two || fw_fail "the daemon did not start two copies: $(hacks | tr '\n' ' ')"
pids=$(hacks | tail -2)
# Each head shows the clock (its middle is lit).
heads_drawn() {
  import -window root "$FW_SESSION/heads.png" 2>/dev/null &&
    [ "$(convert "$FW_SESSION/heads.png" -crop 400x300+312+234 -format '%[fx:mean>0.1]' info:)" = 1 ] &&
    [ "$(convert "$FW_SESSION/heads.png" -crop 400x300+1224+150 -format '%[fx:mean>0.1]' info:)" = 1 ]
}
fw_wait_until 60 heads_drawn || fw_fail "not both monitors show the clock"
caught() { [ -f "$capture" ] && [ "$(stat -c %s "$capture")" -gt 1000000 ]; }
fw_wait_until 30 caught || fw_fail "no 5 s of music captured"
playing=0
for pid in $pids; do
  ls -l "/proc/$pid/fd" 2>/dev/null | grep -qF -- "$capture" && playing=$((playing + 1))
done
[ "$playing" = 1 ] || fw_fail "$playing copies opened the sound device, not 1"
as_nobody xscreensaver-command -deactivate >/dev/null
as_nobody xscreensaver-command -exit >/dev/null 2>&1
"$FW_MUSIC_MATCH" "$capture" "$music" 3 >&2 || fw_fail "the captured sound is not the music once"
fw_log "two monitors: two copies drew, one played"
echo PASS
