#!/bin/bash
# Bad input gets a line on stderr naming it and exit status 1: an unknown option (then the
# usage), a window id that is not a number or names no window, a delay that is no number,
# no X display, no Wayland compositor, Wayland options with X11 ones. XScreenSaver's options
# are taken with one dash or two; -window-id wins over -root. --help lists the options.
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
fw_session_start

expect_refusal() { # MESSAGE ARGS...: fernwick ARGS exits 1 saying MESSAGE first
  local want=$1; shift
  local out rc=0
  out=$("$FW_HACK" "$@" 2>&1 >/dev/null) || rc=$?
  [ "$rc" = 1 ] || fw_fail "fernwick $*: exit status $rc, not 1 (stderr: $out)"
  [ "${out%%$'\n'*}" = "$want" ] || fw_fail "fernwick $*: said '$out', not '$want'"
  FW_SAID=$out
}
expect_refusal "fernwick: unknown option '--bogus' (see --help)" --bogus
grep -q '^Usage: fernwick' <<<"$FW_SAID" || fw_fail "an unknown option does not print the usage"
expect_refusal "fernwick: unknown option 'root' (see --help)" root
expect_refusal "fernwick: --window-id needs a window id" --window-id
expect_refusal "fernwick: '12abc' is not a window id" -window-id 12abc
expect_refusal "fernwick: '0x' is not a window id" --window-id 0x
expect_refusal "fernwick: '-5' is not a window id" --window-id -5
expect_refusal "fernwick: '0' is not a window id" --window-id 0
expect_refusal "fernwick: no window 0x1fffff0 on the display" --window-id 0x1fffff0
expect_refusal "fernwick: no window 0x4d2 on the display" --window-id 1234
# The window id wins over -root (the settings' preview appends it to the daemon's command),
# and over the window XScreenSaver hands over.
expect_refusal "fernwick: no window 0x4d2 on the display" --root --window-id 1234
expect_refusal "fernwick: no window 0x4d2 on the display" -window-id 1234 -root
XSCREENSAVER_WINDOW=0x600001 expect_refusal "fernwick: no window 0x4d2 on the display" \
  -root -window-id 1234
# XScreenSaver's standard options are taken (the window is the first thing refused).
expect_refusal "fernwick: no window 0x4d2 on the display" -window-id 1234 -fps -delay 20000 \
  -install -visual best -display "$DISPLAY" -no-sound -window -root
expect_refusal "fernwick: no window 0x4d2 on the display" --window-id 1234 --fps --delay 0 \
  --install --visual default --display "$DISPLAY" --no-sound
expect_refusal "fernwick: -delay needs microseconds" -delay
expect_refusal "fernwick: 'fast' is not a delay in microseconds (0 to 10000000)" -delay fast
expect_refusal "fernwick: '-5' is not a delay in microseconds (0 to 10000000)" --delay -5
expect_refusal "fernwick: --display needs a value" --display
expect_refusal "fernwick: -visual needs a value" -visual
DISPLAY=:999 expect_refusal "fernwick: cannot open the X display ':999'" --no-sound
DISPLAY= expect_refusal "fernwick: cannot open the X display ':998'" -display :998 -root
expect_refusal "fernwick: --overlay excludes --root" --overlay --root
[ "$(wc -l <<<"$FW_SAID")" = 1 ] || fw_fail "--overlay --root: not one line: $FW_SAID"
expect_refusal "fernwick: --background excludes --window-id" --window-id 5 --background
expect_refusal "fernwick: --overlay and --background exclude each other" --overlay --background
XDG_RUNTIME_DIR=$TMPDIR WAYLAND_DISPLAY=absent expect_refusal \
  "fernwick: cannot connect to the Wayland display 'absent'" --overlay
(
  unset XDG_RUNTIME_DIR
  WAYLAND_DISPLAY=absent expect_refusal \
    "fernwick: cannot connect to the Wayland display 'absent' (XDG_RUNTIME_DIR is not set)" --background
  [ "$(wc -l <<<"$FW_SAID")" = 1 ] || fw_fail "--background without XDG_RUNTIME_DIR: not one line: $FW_SAID"
) || exit 1

help=$("$FW_HACK" --help) || fw_fail "--help: exit status $?"
# Each option on a line of its own (after others it shares the line with), whole: -sound is
# not found in -no-sound.
for option in -root -window -window-id -display -no-sound -fps -delay -install -visual -help \
              -overlay -background -sound; do
  grep -qE -- "^  (-[a-z-]+, )*$option( |,|\$)" <<<"$help" || fw_fail "--help does not list $option"
done
echo PASS
