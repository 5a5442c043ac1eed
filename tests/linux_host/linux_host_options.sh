#!/bin/bash
# Bad input gets one line on stderr and exit status 1: an unknown option, a window id that
# is not a number or names no window, no X display, no Wayland compositor, Wayland options
# with X11 ones. --help lists the options.
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
fw_session_start

expect_refusal() { # MESSAGE ARGS...: fernwick ARGS exits 1 with exactly MESSAGE
  local want=$1; shift
  local out rc=0
  out=$("$FW_HACK" "$@" 2>&1 >/dev/null) || rc=$?
  [ "$rc" = 1 ] || fw_fail "fernwick $*: exit status $rc, not 1 (stderr: $out)"
  [ "$out" = "$want" ] || fw_fail "fernwick $*: said '$out', not '$want'"
}
expect_refusal "fernwick: unknown option '--bogus' (see --help)" --bogus
expect_refusal "fernwick: unknown option 'root' (see --help)" root
expect_refusal "fernwick: --window-id needs a window id" --window-id
expect_refusal "fernwick: '12abc' is not a window id" -window-id 12abc
expect_refusal "fernwick: '0x' is not a window id" --window-id 0x
expect_refusal "fernwick: '-5' is not a window id" --window-id -5
expect_refusal "fernwick: '0' is not a window id" --window-id 0
expect_refusal "fernwick: no window 0x1fffff0 on the display" --window-id 0x1fffff0
expect_refusal "fernwick: no window 0x4d2 on the display" --window-id 1234
expect_refusal "fernwick: --root and --window-id exclude each other" --root --window-id 1234
XSCREENSAVER_WINDOW=nonsense expect_refusal \
  "fernwick: XSCREENSAVER_WINDOW 'nonsense' is not a window id" --root
DISPLAY=:999 expect_refusal "fernwick: cannot open the X display ':999'" --no-sound
expect_refusal "fernwick: --overlay excludes --root" --overlay --root
expect_refusal "fernwick: --background excludes --window-id" --window-id 5 --background
expect_refusal "fernwick: --overlay and --background exclude each other" --overlay --background
XDG_RUNTIME_DIR=$TMPDIR WAYLAND_DISPLAY=absent expect_refusal \
  "fernwick: cannot connect to the Wayland display 'absent'" --overlay
env -u XDG_RUNTIME_DIR WAYLAND_DISPLAY=absent "$FW_HACK" --background 2>"$TMPDIR/err" && fw_fail "--background without a compositor ran"
[ "$(wc -l <"$TMPDIR/err")" = 1 ] || fw_fail "--background without XDG_RUNTIME_DIR: not one line: $(cat "$TMPDIR/err")"
rm -f "$TMPDIR/err"

help=$("$FW_HACK" --help) || fw_fail "--help: exit status $?"
for option in --root --window-id --overlay --background --sound --no-sound --help; do
  grep -q -- "$option" <<<"$help" || fw_fail "--help does not list $option"
done
echo PASS
