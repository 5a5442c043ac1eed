# A wall clock the script controls, for the program under test (sourced). It stands still
# at a chosen time, however long the program takes to start, until fw_clock_run lets it go
# on in step with the real clock; fw_clock_stop stands it still again inside the current
# second, so that a picture of that second can take as long as the machine needs.
# Monotonic time, which paces the frames and the animations, is left alone.
FW_FAKETIME_LIB=${FW_FAKETIME_LIB:-/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1}
FW_CLOCK_FILE=""
FW_CLOCK_TIME=""     # HH:MM:SS the clock started at
FW_CLOCK_DAY=0       # seconds of the day of FW_CLOCK_TIME
FW_CLOCK_BASE=0      # the same as a Unix time (2026-12-09, UTC)
FW_CLOCK_AT=0        # while standing: whole seconds past FW_CLOCK_TIME it stands at
FW_CLOCK_RUNNING=0
FW_CLOCK_ORIGIN_US=0 # while running: the real time, in microseconds, of FW_CLOCK_TIME.0
FW_CLOCK_ENV=()

# The real time in microseconds into FW_NOW_US, without starting a process.
_fw_now() { FW_NOW_US=${EPOCHREALTIME//[.,]/}; }

# A reader never sees a half-written file.
_fw_clock_write() {
  printf '%s\n' "$1" >"$FW_CLOCK_FILE.new" && mv -f "$FW_CLOCK_FILE.new" "$FW_CLOCK_FILE"
}

_fw_clock_stand_at() { # SECONDS past the start
  local t=$((FW_CLOCK_DAY + $1))
  _fw_clock_write "$(printf '2026-12-09 %02d:%02d:%02d' $((t / 3600)) $((t / 60 % 60)) $((t % 60)))"
  FW_CLOCK_AT=$1
  FW_CLOCK_RUNNING=0
}

# fw_clock_start FILE HH:MM:SS: the clock stands at HH:MM:SS (UTC, on 2026-12-09). Programs
# started with `env "${FW_CLOCK_ENV[@]}" PROGRAM` read it.
fw_clock_start() {
  [ -r "$FW_FAKETIME_LIB" ] || { echo "no libfaketime at $FW_FAKETIME_LIB" >&2; return 1; }
  FW_CLOCK_FILE=$1
  FW_CLOCK_TIME=$2
  local h m s
  IFS=: read -r h m s <<<"$2"
  FW_CLOCK_DAY=$((10#$h * 3600 + 10#$m * 60 + 10#$s))
  FW_CLOCK_BASE=$(($(TZ=UTC date -d 2026-12-09 +%s) + FW_CLOCK_DAY))
  _fw_clock_stand_at 0
  # Read on every call, so that each change is seen at once.
  FW_CLOCK_ENV=(LD_PRELOAD="$FW_FAKETIME_LIB" FAKETIME_TIMESTAMP_FILE="$FW_CLOCK_FILE"
                FAKETIME_NO_CACHE=1 FAKETIME_DONT_FAKE_MONOTONIC=1 TZ=UTC)
}

# fw_clock_run: the standing clock goes on from its whole second, one second a second. The
# change is made early in a real second, so the program's clock moves on to the next second
# and skips none.
fw_clock_run() {
  local f
  while _fw_now; f=$((FW_NOW_US % 1000000)); ((f < 50000 || f > 300000)); do sleep 0.02; done
  local whole=$((FW_NOW_US / 1000000)) offset
  offset=$((FW_CLOCK_BASE + FW_CLOCK_AT - whole))
  ((offset >= 0)) && offset="+$offset"
  _fw_clock_write "$offset"
  FW_CLOCK_ORIGIN_US=$(((whole - FW_CLOCK_AT) * 1000000))
  FW_CLOCK_RUNNING=1
}

# fw_clock_elapsed: seconds (to the millisecond) of the program's clock past HH:MM:SS.0.
fw_clock_elapsed() {
  if [ "$FW_CLOCK_RUNNING" = 1 ]; then
    _fw_now
    local e=$((FW_NOW_US - FW_CLOCK_ORIGIN_US))
    printf '%d.%03d\n' $((e / 1000000)) $((e % 1000000 / 1000))
  else
    echo "$FW_CLOCK_AT.000"
  fi
}

# fw_clock_stop: the running clock stands still inside its current second. Fails when the
# change may have come after the next second had begun (the program may have seen it).
fw_clock_stop() {
  local e
  while _fw_now; e=$((FW_NOW_US - FW_CLOCK_ORIGIN_US)); ((e % 1000000 < 300000 || e % 1000000 > 600000)); do
    sleep 0.02
  done
  local n=$((e / 1000000))
  _fw_clock_stand_at "$n"
  _fw_now
  (((FW_NOW_US - FW_CLOCK_ORIGIN_US) / 1000000 == n))
}

# fw_import_window WINDOW FILE: the X window (or root) into FILE. Scenarios on other
# display servers set FW_CAPTURE to a command taking the same two arguments.
fw_import_window() { import -window "$1" "$2" 2>/dev/null; }

# fw_clock_shot WINDOW FILE FROM UNTIL: the clock stopped in a second between FROM and UNTIL
# (seconds past HH:MM:SS, UNTIL excluded), then, once that second's marker has had time to
# light up, a capture of WINDOW into FILE. FW_SHOT_AT is the moment, late in that second,
# that the picture shows. Runs the clock first if it stands.
fw_clock_shot() {
  local window=$1 file=$2 from=$3 until=$4
  [ "$FW_CLOCK_RUNNING" = 1 ] || fw_clock_run
  while :; do
    while _fw_now; (((FW_NOW_US - FW_CLOCK_ORIGIN_US) / 1000000 < from)); do sleep 0.05; done
    if fw_clock_stop; then
      ((FW_CLOCK_AT < until)) && break
      echo "the clock stopped at $FW_CLOCK_AT s, past $until s" >&2
      return 1
    fi
    echo "the clock stopped late at $FW_CLOCK_AT s: again" >&2
    fw_clock_run
  done
  fw_settled_capture "$window" "$file" 30 || return 1
  FW_SHOT_AT=$FW_CLOCK_AT.95
}

# _fw_settle_view IN OUT: the capture IN as the settling compares it: without the region
# FW_SETTLE_IGNORE names (WxH+X+Y), where something changes every frame by design.
_fw_settle_view() {
  local w h x y
  if [ -z "${FW_SETTLE_IGNORE:-}" ]; then
    cp "$1" "$2"
    return
  fi
  IFS='x+' read -r w h x y <<<"$FW_SETTLE_IGNORE"
  convert "$1" -fill black -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))" "$2"
}

# fw_settled_capture WINDOW FILE SECONDS: frames go on while the clock stands, so the
# marker's light-up (and a figure's turn) runs out: captures of WINDOW half a second apart
# until two agree, the last one in FILE. The overlay's pulse (depth 0.2) moves no pixel by
# a fifth, so the captures agree when none differs by that much. Fails at the deadline.
fw_settled_capture() {
  local window=$1 file=$2 limit=$3 before="$2.before.png" out rc started=$SECONDS
  sleep 0.5
  ${FW_CAPTURE:-fw_import_window} "$window" "$before" || { echo "capture failed" >&2; return 1; }
  while :; do
    sleep 0.5
    ${FW_CAPTURE:-fw_import_window} "$window" "$file" || { echo "capture failed" >&2; return 1; }
    _fw_settle_view "$before" "$before.view.png" && _fw_settle_view "$file" "$file.view.png" ||
      { echo "convert failed" >&2; return 1; }
    out=$(compare -metric AE -fuzz 20% "$before.view.png" "$file.view.png" null: 2>&1)
    rc=$?
    if [ "$rc" -gt 1 ] || ! [[ ${out%% *} =~ ^[0-9.e+]+$ ]]; then
      echo "compare gave status $rc and no figure: $out" >&2
      return 1
    fi
    [ "${out%% *}" = 0 ] && break
    if ((SECONDS - started >= limit)); then
      echo "the picture still changed after $limit s: ${out%% *} pixels between the last two captures" >&2
      return 1
    fi
    mv -f "$file" "$before"
  done
  rm -f "$before" "$before.view.png" "$file.view.png"
  fw_log "the picture settled within $((SECONDS - started + 1)) s of the clock stopping"
}
