#!/bin/bash
# fernwick on Wayland compositors, in a headless sway with two outputs, one at scale 2, and
# a wallpaper program. Without an OpenGL context it says so in one line, status 1.
# --overlay covers every output with the clock of the faked local time, each letterboxed as
# the render tool draws it at that size in pixels, shows no pointer, plays the music once,
# draws on an output added while it runs, and a key ends it with exit status 0.
# --background -fps draws on every output over the wallpaper, with its frame rate in a
# corner, and lives on through input; a window of its own is drawn over it (Escape ends the
# window) and lets go of the sound while hidden, and its music starts anew when it is seen
# again; SIGTERM ends it with 0. A pointer move, not a twitch, ends --overlay; so do a
# button and a scroll. swayidle started as the README says shows the clock and then the
# lock, which the clock makes way for. An output that goes away (in a nested sway) leaves
# --overlay drawing on the other. In cage, which has no layer shell, --overlay says so and
# draws in a full-screen window.
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
source "$FW_SOURCE_DIR/tests/linux_host/sway.sh"
[ "$(id -u)" = 0 ] || fw_fail "sway refuses root and runs as nobody: run as root"
fw_sway_start 2
home=$FW_SESSION/home
capture=$FW_SESSION/shots/capture.raw
fw_capture_sound "$home" "$capture"
fw_wait_until 10 fw_ours swaybg >/dev/null || fw_fail "swaybg does not run"

# Mesa gives no context for a version below 1.0.
out=$(timeout 20 "${FW_NOBODY[@]}" MESA_GL_VERSION_OVERRIDE=0.9 "$FW_HACK" --overlay 2>&1 >/dev/null)
rc=$?
[ "$rc" = 1 ] && [ "$out" = "fernwick: EGL gives no OpenGL context on the Wayland display" ] ||
  fw_fail "no context: status $rc, said '$out'"

# Ended within 3 s: 0.1 s as a rule, 0.76 s with two CPU hogs beside the run for the copy that
# had just taken the music over; a copy that ignores its signal never ends.
check_end() { # NAME PID
  fw_end_within "$2" 3 || fw_fail "$1: fernwick still runs 3 s later"
  [ "$FW_RC" = 0 ] || fw_fail "$1: exit status $FW_RC"
}
# A key as a keyboard that has just appeared types it: after a pause, so that clients
# have taken the new keyboard.
type_key() { fw_nobody wtype -s 1000 "$@" || fw_fail "wtype $* failed"; }

# A pointer on the seat.
coproc POINTER { "${FW_NOBODY[@]}" "$FW_VIRTUAL_POINTER"; }
FW_PIDS+=($POINTER_PID)
exec {pointer_out}<&"${POINTER[0]}" {pointer_in}>&"${POINTER[1]}"
read -r -t 20 -u "$pointer_out" answer && [ "$answer" = ready ] || fw_fail "no virtual pointer"
point() { echo "$*" >&"$pointer_in" && read -r -t 20 -u "$pointer_out" answer && [ "$answer" = ok ]; }

# --overlay: both outputs at 10:08:16, the music, an added output, a key.
fw_clock_start "$FW_SESSION/overlay.clock" 10:08:16 || fw_fail "no faked clock"
FW_SHOT_LIMIT=29
fw_bg hack overlay "${FW_NOBODY[@]}" "${FW_CLOCK_ENV[@]}" "$FW_HACK" --overlay
fw_wait_until 30 fw_shows_clock "$FW_SESSION/first-probe.png" HEADLESS-2 || fw_fail "--overlay drew nothing"
fw_compare_shot HEADLESS-1 1024x768 first
fw_compare_shot HEADLESS-2 1280x720 second
caught() { [ -f "$capture" ] && [ "$(stat -c %s "$capture")" -gt 600000 ]; }
fw_wait_until 20 caught || fw_fail "no 3 s of music captured"
# Music played twice over, or started again per output, differs from the first samples on;
# a second of it is enough, and a loaded machine that starves the player later is spared.
"$FW_MUSIC_MATCH" "$capture" "$music" 1 >&2 || fw_fail "the captured sound is not the music once"
fw_nobody swaymsg create_output >/dev/null || fw_fail "swaymsg create_output failed"
fw_wait_until 10 fw_shows_clock "$FW_SESSION/added.png" HEADLESS-3 || fw_fail "the added output was not drawn"
kill -0 "$hack" 2>/dev/null || fw_fail "--overlay ended by itself"
type_key a
check_end "a key on --overlay" "$hack"

fw_log "overlay done"
# --background: drawn over the wallpaper, under everything else; pointer, button, scroll
# and keys pass; a window of its own on top.
fw_no_clock "$FW_SESSION/bare.png" HEADLESS-1 || fw_fail "the overlay's picture stayed after its end"
fw_bg back background "${FW_NOBODY[@]}" "$FW_HACK" --background -fps
for output in HEADLESS-1 HEADLESS-2 HEADLESS-3; do
  fw_wait_until 20 fw_shows_clock "$FW_SESSION/back-$output.png" "$output" ||
    fw_fail "--background did not draw on $output"
done
# -fps: white letters in the lower left corner, where the scene is never brighter than 35 %.
letters=$(convert "$FW_SESSION/back-HEADLESS-1.png" -crop 160x44+0+724 -threshold 90% -format '%[fx:mean*w*h]' info:)
fw_more_than "$letters" 40 || fw_fail "-fps: no frame rate in the corner ($letters white pixels)"
point move 1 1 && point move 40 30 && point button && point scroll || fw_fail "the virtual pointer failed"
capture=$FW_SESSION/shots/own.raw
fw_capture_sound "$home" "$capture"
fw_bg own own "${FW_NOBODY[@]}" WAYLAND_DEBUG=client "$FW_HACK" --sound
own_mapped() { fw_nobody swaymsg -t get_tree | grep -q '"app_id": "fernwick"'; }
fw_wait_until 20 own_mapped || fw_fail "no window of its own on Wayland"
# On top of the background: the output with the focused workspace shows the window's
# title bar in sway's colour for a focused window (#285577) across its top.
focused_output() { fw_nobody swaymsg -t get_workspaces | awk '/"output"/ { o = $2 } /"focused": true/ { gsub(/[",]/, "", o); print o; exit }'; }
title_bar_on_top() {
  fw_grim "$(focused_output)" "$FW_SESSION/own.png" &&
    [ "$(convert "$FW_SESSION/own.png" -crop 200x1+100+8 -format '%[fx:mean.r<0.25 && abs(mean.b-0.47)<0.08]' info:)" = 1 ]
}
fw_wait_until 10 title_bar_on_top || fw_fail "the window of its own is not drawn over the background"
# Hidden on another workspace it is asked for no frames: it lets go of the sound device
# (the capture file is closed) within a few seconds; seen again, its music starts anew.
holds_sound() { ls -l "/proc/$own/fd" 2>/dev/null | grep -q "$capture"; }
fw_wait_until 10 holds_sound || fw_fail "the window of its own has no sound"
fw_nobody swaymsg workspace away >/dev/null || fw_fail "swaymsg workspace away failed"
fw_wait_until 15 eval '! holds_sound' || fw_fail "a hidden window held on to the sound device"
fw_nobody swaymsg workspace back_and_forth >/dev/null || fw_fail "swaymsg workspace back_and_forth failed"
fw_wait_until 15 holds_sound || fw_fail "the window seen again did not take the sound device"
fw_wait_until 20 caught || fw_fail "no 3 s of music captured after the window was seen again"
"$FW_MUSIC_MATCH" "$capture" "$music" 1 >&2 || fw_fail "the music did not start anew"
fw_wait_until 10 title_bar_on_top || fw_fail "the window of its own is not focused again"
type_key a
# The key reached the window (its pressed and released state in its log), and it lives on.
fw_wait_until 10 fw_said "$FW_SESSION/own.err" 'wl_keyboard@[0-9]*\.key(' 2 || fw_fail "the key never reached the window of its own"
kill -0 "$own" 2>/dev/null || fw_fail "a key other than Escape or q ended the window of its own"
kill -0 "$back" 2>/dev/null || fw_fail "input ended --background"
type_key -k Escape
check_end "Escape on the window of its own" "$own"
kill -0 "$back" 2>/dev/null || fw_fail "--background ended with the window"
kill -s TERM "$back"
check_end "SIGTERM on --background" "$back"

fw_log "background done"
# A pointer placed in the black bar left of the clock on HEADLESS-2 (right of HEADLESS-1,
# 640x360 in layout units), where a pointer image would show, is hidden once it has entered
# --overlay. A twitch by a pixel or two leaves it (both moves reached it); a move of 30
# pixels ends it.
point move -5000 -5000 && point move 1064 200 || fw_fail "the virtual pointer failed"
fw_bg hack twitch "${FW_NOBODY[@]}" WAYLAND_DEBUG=client "$FW_HACK" --overlay --no-sound
fw_wait_until 20 fw_shows_clock "$FW_SESSION/twitch.png" HEADLESS-2 || fw_fail "twitch: nothing drawn"
fw_wait_until 10 fw_said "$FW_SESSION/twitch.err" 'wl_pointer@[0-9]*\.enter' 1 || fw_fail "the pointer never entered --overlay"
fw_grim HEADLESS-2 "$FW_SESSION/pointer.png" || fw_fail "no picture of HEADLESS-2"
bar=$(convert "$FW_SESSION/pointer.png" -crop 160x720+0+0 -format '%[fx:maxima]' info:)
[ "$bar" = 0 ] || fw_fail "a pointer is drawn over --overlay (brightest in the bar: $bar)"
point move 1 1 && point move 1 -1 || fw_fail "the virtual pointer did not move"
fw_wait_until 10 fw_said "$FW_SESSION/twitch.err" 'wl_pointer@[0-9]*\.motion' 2 || fw_fail "the twitch never reached --overlay"
kill -0 "$hack" 2>/dev/null || fw_fail "a pointer moved by 2 pixels ended --overlay"
point move 30 0 || fw_fail "the virtual pointer did not move"
check_end "a pointer moved by 30 pixels" "$hack"
# A button and a scroll end it too, with exit status 0.
for input in button scroll; do
  fw_bg hack "$input" "${FW_NOBODY[@]}" "$FW_HACK" --overlay --no-sound
  fw_wait_until 20 fw_shows_clock "$FW_SESSION/$input.png" HEADLESS-1 || fw_fail "$input: nothing drawn"
  sleep 0.5
  point "$input" || fw_fail "the virtual pointer gave no $input"
  check_end "a $input on --overlay" "$hack"
done
exec {pointer_in}>&-

# The README's recipe, its times in seconds: swayidle -w starts the clock without waiting
# for it (&), then the lock; the clock makes way for it, so the lock's red fills every
# output. A keyboard on the seat (a wtype that waits) gives the clock the keyboard, which
# the lock takes away.
fw_bg keyboard keyboard "${FW_NOBODY[@]}" wtype -s 120000 ""
fw_bg idle swayidle "${FW_NOBODY[@]}" swayidle -w timeout 1 "$FW_HACK --overlay --no-sound &" \
  timeout 5 "swaylock -f -c ff0000"
# The clock went off on its own.
started() { started_pid=$(fw_ours fernwick); }
fw_wait_until 20 started || fw_fail "swayidle did not start fernwick --overlay"
fw_wait_until 20 fw_shows_clock "$FW_SESSION/idle.png" HEADLESS-2 || fw_fail "--overlay from swayidle drew nothing"
red() { fw_grim "$1" "$FW_SESSION/lock.png" && [ "$(convert "$FW_SESSION/lock.png" -format '%[fx:mean.r>0.99 && mean.g<0.01]' info:)" = 1 ]; }
for output in HEADLESS-1 HEADLESS-2 HEADLESS-3; do
  fw_wait_until 20 red "$output" || fw_fail "the lock is not seen on $output"
done
fw_wait_until 5 eval '! kill -0 "$started_pid" 2>/dev/null' || fw_fail "the clock runs on under the lock"
kill "$idle" "$keyboard"
locks=$(fw_ours swaylock) && kill $locks || fw_fail "no swaylock of this session"

fw_log "swayidle done"

# An output that goes away: a sway nested in this one has two outputs, each a window here;
# closing one removes that output while --overlay draws on both. It draws on.
fw_bg nested nested "${FW_NOBODY[@]}" WLR_BACKENDS=wayland WLR_RENDERER=pixman \
  WLR_WL_OUTPUTS=2 WLR_LIBINPUT_NO_DEVICES=1 sway -c "$FW_SESSION/sway.conf"
nested_up() { [ -S "$FW_SESSION/run/wayland-2" ] && [ -S "$FW_SESSION/run/sway-ipc.$(id -u nobody).$nested.sock" ]; }
fw_wait_until 20 nested_up || fw_fail "the nested sway did not start"
outer=("${FW_NOBODY[@]}")
FW_NOBODY+=(WAYLAND_DISPLAY=wayland-2 SWAYSOCK="$FW_SESSION/run/sway-ipc.$(id -u nobody).$nested.sock")
fw_bg hack nested-overlay "${FW_NOBODY[@]}" "$FW_HACK" --overlay --no-sound
for output in WL-1 WL-2; do
  fw_wait_until 20 fw_shows_clock "$FW_SESSION/nested-$output.png" "$output" ||
    fw_fail "--overlay did not draw on the nested $output"
done
"${outer[@]}" swaymsg '[title="wlroots - WL-2"] kill' >/dev/null || fw_fail "could not close WL-2"
gone() { ! fw_outputs | grep -qx WL-2; }
fw_wait_until 10 gone || fw_fail "WL-2 did not go away"
fw_grim WL-1 "$FW_SESSION/after-1.png" && sleep 1.2 && fw_grim WL-1 "$FW_SESSION/after-2.png" ||
  fw_fail "no picture of WL-1"
moved=$(compare -metric AE "$FW_SESSION/after-1.png" "$FW_SESSION/after-2.png" null: 2>&1)
[ "${moved%% *}" -gt 0 ] 2>/dev/null || fw_fail "--overlay stopped drawing when an output went away"
kill -s TERM "$hack"
check_end "SIGTERM after an output went away" "$hack"
FW_NOBODY=("${outer[@]}")

# cage has no layer shell: a full-screen window instead, and a line that says so.
kill "$FW_SWAY_PID"
cage_run=$FW_SESSION/cage-run
mkdir -m 700 "$cage_run" && chown nobody:nogroup "$cage_run"
FW_NOBODY=(setpriv --reuid=nobody --regid=nogroup --clear-groups env -i HOME="$home"
           TMPDIR="$FW_SESSION/tmp" XDG_RUNTIME_DIR="$cage_run" PATH=/usr/bin:/bin TZ=UTC
           MESA_SHADER_CACHE_DISABLE=true)
fw_bg cage cage "${FW_NOBODY[@]}" WLR_BACKENDS=headless WLR_RENDERER=pixman \
  WLR_LIBINPUT_NO_DEVICES=1 cage -- "$FW_HACK" --overlay --no-sound
FW_NOBODY+=(WAYLAND_DISPLAY=wayland-0)
said() { grep -qx 'fernwick: the compositor has no layer shell: a full-screen window on one output instead' "$FW_SESSION/cage.err"; }
fw_wait_until 20 said || fw_fail "no word of the missing layer shell under cage"
fw_grim_whole() { fw_nobody grim - >"$2" 2>/dev/null && [ -s "$2" ]; }
FW_CAPTURE=fw_grim_whole
fw_wait_until 20 fw_shows_clock "$FW_SESSION/cage.png" whole || fw_fail "nothing drawn in cage"
echo PASS
