# A wall clock the script controls, for the program under test (sourced). It stands still
# at a chosen time, however long the program takes to start, until fw_clock_run lets it
# go on from there in step with the real clock. Monotonic time, which paces the frames, is
# left alone.
FW_FAKETIME_LIB=${FW_FAKETIME_LIB:-/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1}
FW_CLOCK_FILE=""
FW_CLOCK_TIME=""
FW_CLOCK_ORIGIN=""
FW_CLOCK_ENV=()

# fw_clock_start FILE HH:MM:SS: the clock stands at HH:MM:SS (UTC, on 2026-12-09). Programs
# started with `env "${FW_CLOCK_ENV[@]}" PROGRAM` read it.
fw_clock_start() {
  [ -r "$FW_FAKETIME_LIB" ] || { echo "no libfaketime at $FW_FAKETIME_LIB" >&2; return 1; }
  FW_CLOCK_FILE=$1
  FW_CLOCK_TIME=$2
  echo "2026-12-09 $FW_CLOCK_TIME" >"$FW_CLOCK_FILE"
  # Read on every call, so that the change in fw_clock_run is seen at once.
  FW_CLOCK_ENV=(LD_PRELOAD="$FW_FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$FW_CLOCK_FILE"
                FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC)
}

# fw_clock_run: the standing clock goes on, one second a second, from HH:MM:SS.0 at the real
# whole second FW_CLOCK_ORIGIN. The change is made early in a real second, so that the
# program's clock moves from HH:MM:SS to the next second and skips none.
fw_clock_run() {
  while awk -v n="$(date +%s.%N)" 'BEGIN { f = n - int(n); exit (f > 0.05 && f < 0.3) }'; do
    sleep 0.02
  done
  FW_CLOCK_ORIGIN=$(date +%s)
  local target
  target=$(TZ=UTC date -d "2026-12-09 $FW_CLOCK_TIME" +%s)
  local offset=$((target - FW_CLOCK_ORIGIN))
  [ "$offset" -ge 0 ] && offset="+$offset"
  echo "$offset" >"$FW_CLOCK_FILE"
}

# fw_clock_elapsed: seconds (to the millisecond) of the program's clock since HH:MM:SS.0.
fw_clock_elapsed() {
  awk -v o="$FW_CLOCK_ORIGIN" -v n="$(date +%s.%N)" 'BEGIN { printf "%.3f", n - o }'
}

# fw_clock_shot WINDOW FILE FROM UNTIL: a capture of WINDOW into FILE, taken late in a
# second of the clock (once that second's marker has lit up) between FROM and UNTIL
# seconds after HH:MM:SS; FW_SHOT_AT says when. A capture that took too long to be sure of
# its second is taken again in a later one. Fails when UNTIL passes first.
fw_clock_shot() {
  local window=$1 file=$2 from=$3 until=$4 before after
  FW_SHOT_AT=""
  while before=$(fw_clock_elapsed); awk -v e="$before" -v u="$until" 'BEGIN { exit !(e < u) }'; do
    if awk -v e="$before" -v a="$from" \
         'BEGIN { f = e - int(e); exit !(e >= a && f > 0.55 && f < 0.8) }'; then
      # xwd only copies the pixels: the moment of the capture is known to a few ms.
      xwd -silent $([ "$window" = root ] && echo -root || echo -id "$window") -out "$file.xwd" ||
        return 1
      after=$(fw_clock_elapsed)
      convert "xwd:$file.xwd" "$file" || return 1
      rm -f "$file.xwd"
      if awk -v b="$before" -v a="$after" 'BEGIN { exit !(int(a) == int(b)) }'; then
        FW_SHOT_AT=$before
        return 0
      fi
      echo "capture from $before s to $after s on the clock: again" >&2
    fi
    sleep 0.05
  done
  return 1
}
