#!/bin/bash
# fernwick's music on sound devices that keep time, as users have: the tests' clocked ALSA
# plugin (a sound card with no server, like hw or dmix) and a real PulseAudio server with a
# null sink, reached through ALSA's pulse plugin. On each, the music is heard within a
# second of its start (the first second change the scene shows), and again within a second
# after the program was stopped long enough to run the device under (SIGSTOP); it is the
# music; SIGTERM ends the program at once. A device held by another program (the plugin
# made busy) neither freezes nor silences the run for good: the clock draws, and the music
# joins once the device is free. Prints the delays: the fault they guard is seconds long.
source "$FW_SOURCE_DIR/tests/linux_host/lib.sh"
source "$FW_SOURCE_DIR/tests/linux_host/sound_lib.sh"
fw_session_start
music=$(ls "$FW_SOURCE_DIR"/resources/130[._]*.ogg | head -1)
# The music's own silence before its first sound, in seconds.
quiet=$(sox "$music" -t raw -e signed -b 16 -c 2 -r $FW_RATE - 2>/dev/null | od -An -v -t d2 -w4 |
  awk -v r=$FW_RATE '$1 != 0 || $2 != 0 { printf "%.3f", (NR - 1) / r; exit }')
[ -n "$quiet" ] || fw_fail "the music could not be decoded"
# The bounds: a device period is 50 ms and a frame 1/30 s; the fault is 4 s and more.
limit=1.0
over() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a == "" || a > b) }'; }

# play DEVICE CAPTURE: the run, its figures and its checks (the device is set up).
play() {
  local device=$1 capture=$2 hack w music_at first stopped resumed again ended
  fw_start_hack hack "$device" 10:08:16
  w=$(xdotool search --sync --limit 1 --name '^Fernwick$') || fw_fail "$device: no window"
  fw_wait_until 30 fw_drawn "$FW_SESSION/$device.png" "$w" || fw_fail "$device: nothing drawn"
  fw_clock_run
  # The music starts with the scene's first second change: the next real second.
  music_at=$(awk -v o="$FW_CLOCK_ORIGIN_US" 'BEGIN { printf "%.6f", o / 1e6 + 1 }')
  sleep 3
  [ "$device" = clocked ] && { fw_clocked_origin "$capture" || fw_fail "$device: the device never started"; }
  first=$(fw_first_sound "$capture" "$music_at")
  stopped=$EPOCHREALTIME
  kill -STOP "$hack"
  sleep 1
  resumed=$EPOCHREALTIME
  kill -CONT "$hack"
  sleep 2
  again=$(fw_first_sound "$capture" "$resumed")
  ended=$EPOCHREALTIME
  kill -TERM "$hack"
  fw_end_within "$hack" 5 || fw_fail "$device: fernwick still runs 5 s after SIGTERM"
  ended=$(fw_seconds_between "$ended" "$EPOCHREALTIME")
  [ "$FW_RC" = 0 ] || fw_fail "$device: exit status $FW_RC"
  first=$([ -n "$first" ] && fw_seconds_between "$music_at" "$first" | awk -v q="$quiet" '{ printf "%.3f", $1 - q }')
  again=$([ -n "$again" ] && fw_seconds_between "$resumed" "$again")
  fw_log "$device: first sound ${first:-never} s after the music's start, sound again ${again:-never} s after a 1 s stop, ended ${ended} s after SIGTERM"
  over "$first" $limit && fw_fail "$device: the music began ${first:-never} s after its start"
  over "$again" $limit && fw_fail "$device: sound came back ${again:-never} s after the stop"
  over "$ended" $limit && fw_fail "$device: the end took $ended s"
  # The stop is heard as about a second of silence. (After it, the server's stream goes on
  # from where it paused, then catches up in pieces a ring apart for a second or two: only
  # what came before the stop is matched there.)
  local matched=$capture
  if [ "$device" = pulse ]; then
    matched=$FW_SESSION/before-stop.raw
    head -c "$(awk -v s="$stopped" -v o="$FW_CAPTURE_ORIGIN" -v r=$FW_RATE 'BEGIN { printf "%d", int((s - o) * r) * 4 }')" \
      "$capture" >"$matched"
  fi
  "$FW_MUSIC_MATCH" "$matched" "$music" 1.5 2 >&2 || fw_fail "$device: the captured sound is not the music"
}

capture=$FW_SESSION/clocked.raw
fw_clocked_device "$HOME" "$capture"
play clocked "$capture"
grep -q '^xrun' "$capture.log" || fw_fail "clocked: the stop did not run the device under"

fw_pulse_start "$HOME"
capture=$FW_SESSION/pulse.raw
fw_pulse_record "$capture"
play pulse "$capture"
kill "$FW_PAREC_PID"

# Busy: the device's open fails (a blocking one would wait) until the holder lets go.
capture=$FW_SESSION/busy.raw
busy=$FW_SESSION/busy
touch "$busy"
fw_clocked_device "$HOME" "$capture" "$busy"
fw_start_hack hack busy 10:08:16
w=$(xdotool search --sync --limit 1 --name '^Fernwick$') || fw_fail "busy: no window"
fw_wait_until 30 fw_drawn "$FW_SESSION/busy.png" "$w" || fw_fail "busy: nothing drawn while the device is held"
fw_clock_run
sleep 2
[ ! -s "$capture" ] || fw_fail "busy: sound from a device someone else holds"
freed=$EPOCHREALTIME
rm "$busy"
heard() { fw_clocked_origin "$capture" && joined=$(fw_first_sound "$capture" "$freed") && [ -n "$joined" ]; }
fw_wait_until 10 heard || fw_fail "busy: the music never joined once the device was free"
heard
fw_log "busy: the music joined $(fw_seconds_between "$freed" "$joined") s after the device was free"
kill -TERM "$hack"
fw_end_within "$hack" 1 || fw_fail "busy: fernwick still runs a second after SIGTERM"
echo PASS
