#!/bin/bash
# The real XScreenSaver daemon starts the installed fernwick on activation: the screen
# shows the clock of the faked local time as the render tool draws it. When the daemon
# moves on to the next run (-cycle) it signals the hack, which ends with exit code 0 as the
# daemon's own log says; on deactivation the hack is gone soon after the daemon's signal:
# under 0.5 s on a quiet machine, 2 s on two cores fourteen deep in work, while a loop that
# let the signal in only when it slept took 4.9 s, and one that ignores it never ends. (The
# daemon's own steps before the signal took up to 3.5 s on a loaded machine:
# that time is logged, its limit is 10 s.) The daemon's copy plays the music (into a file
# device): just before each end it holds the music's unnamed temporary file, and after the
# end no temporary file of its is left.
# The daemon refuses to start hacks as root: it runs as nobody with a HOME of its own.
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
source "$FW_SOURCE_DIR/tests/linux_host/xscreensaver_lib.sh"
source "$FW_SOURCE_DIR/tests/linux_host/sound_lib.sh"
# Without access control (as xhost +local: would), so that nobody reaches the display.
FW_XVFB_ARGS=-ac fw_session_start
fw_xs_install
mkdir -m 777 "$FW_SESSION/sound"
fw_capture_sound "$xs_home" "$FW_SESSION/sound/capture.raw"
# The hack's clock stands at 10:08:16 until the scene is on screen.
fw_clock_start "$FW_SESSION/xs.clock" 10:08:16 || fw_fail "no faked clock"
FW_SHOT_LIMIT=29
# env execs the hack, so the process the daemon signals is fernwick itself.
fw_xs_programs "env ${FW_CLOCK_ENV[*]} $hack --root"
fw_xs_daemon_start

as_nobody xscreensaver-command -activate >/dev/null || fw_fail "-activate failed"
# The daemon's helper names the process it started (env execs, so it is fernwick itself);
# a search by name could find another run's hack that init has not reaped yet.
started_pid() { sed -n "s|.*forked \"env .*$hack --root\" in pid \([0-9]*\).*|\1|p" "$FW_SESSION/xscreensaver.err"; }
running() { pid=$(started_pid | tail -1) && [ -n "$pid" ] && [ "$(readlink "/proc/$pid/exe")" = "$hack" ]; }
fw_wait_until 20 running || fw_fail "the daemon did not start fernwick"
fw_compare_shot root 1024x768 xscreensaver

log=$FW_SESSION/xscreensaver.err
# The music plays, read through an unnamed temporary file (tmpfile: /tmp/#INODE (deleted)
# among the process's files, wherever TMPDIR points).
has_device() { ls -l "/proc/$1/fd" 2>/dev/null | grep -qF -- "$FW_SESSION/sound/capture.raw"; }
plays_music() {
  fw_wait_until 10 has_device "$1" || fw_fail "the daemon's fernwick (pid $1) plays no music before $2"
  [ -n "$(fw_held_temporary "$1")" ] || fw_fail "fernwick holds no temporary file for its music before $2"
}
# glibc names a tmpfile it cannot keep unnamed /tmp/tmpfXXXXXX; the hack runs as nobody.
started_at=$FW_SESSION/started-at
touch -d '-1 min' "$started_at"
nothing_left() {
  local left
  left=$(fw_named_temporary "$started_at" nobody; ls -A "$xs_tmp")
  [ -z "$left" ] || fw_fail "left in the temporary folders after $1: $left"
}
killed() { grep -q "killing pid $1 " "$log"; }
since() { awk -v a="$1" -v n="$(date +%s.%N)" 'BEGIN { printf "%.2f", n - a }'; }
# Ended, as far as another process sees: gone, or a zombie no one has reaped yet.
ended() {
  local stat
  stat=$(cat "/proc/$1/stat" 2>/dev/null) || return 0
  [ "$(awk '{ print $1 }' <<<"${stat##*)}")" = Z ]
}
# end_soon PID WHAT: from the daemon's signal to PID, 3 s for it to end.
end_soon() {
  local signalled
  fw_wait_until 10 killed "$1" || fw_fail "the daemon did not signal fernwick within 10 s of $2"
  signalled=$(date +%s.%N)
  until ended "$1"; do
    awk -v s="$(since "$signalled")" 'BEGIN { exit !(s > 3) }' &&
      fw_fail "fernwick still runs 3 s after the daemon signalled it ($2)"
    sleep 0.05
  done
  fw_log "fernwick ended $(since "$signalled") s after the daemon's signal was seen ($2)"
}

# The daemon's helper reaps the hack it ends for the next run and logs how it ended:
# "exited abnormally with status N" for an exit code (its words even for 0), "exited
# normally with SIGTERM" for death by its own signal, "unexpectedly terminated with ..."
# for another signal.
first=$pid
plays_music "$first" "-cycle"
as_nobody xscreensaver-command -cycle >/dev/null || fw_fail "-cycle failed"
end_soon "$first" "-cycle"
reaped() { grep -q ": child pid $first (" "$log"; }
fw_wait_until 10 reaped || fw_fail "the daemon did not log the end of fernwick (pid $first)"
end=$(grep ": child pid $first (" "$log" | head -1)
fw_log "${end#*: child }"
[[ $end == *" exited abnormally with status 0" ]] || fw_fail "fernwick did not end with exit code 0: ${end#*: child }"
nothing_left "-cycle"

# The next run, ended by deactivation: the daemon destroys its window, signals it and ends
# its helper at once, which leaves the hack's status to init.
new_run() { running && [ "$pid" != "$first" ]; }
fw_wait_until 20 new_run || fw_fail "the daemon did not start fernwick again after -cycle"
fw_wait_until 30 fw_drawn "$FW_SESSION/again.png" || fw_fail "the next run draws nothing"
second=$pid
plays_music "$second" "-deactivate"
as_nobody xscreensaver-command -deactivate >/dev/null || fw_fail "-deactivate failed"
end_soon "$second" "-deactivate"
nothing_left "-deactivate"
as_nobody xscreensaver-command -exit >/dev/null 2>&1
echo PASS
