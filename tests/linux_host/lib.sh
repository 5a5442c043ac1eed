# Shared by the Linux host's scenarios: a session folder with its own HOME, TMPDIR and
# Xvfb display; every process started here that still runs is ended by its id when the
# script exits.
# Needs FW_HACK (the fernwick program), FW_RENDER_TOOL and FW_SOURCE_DIR.
set -u
FW_PIDS=()
FW_SESSION=""

source "$FW_SOURCE_DIR/tests/harness/waiting.sh"
fw_fail() {
  echo "FAIL: $*" >&2
  for f in "$FW_SESSION"/*.err; do
    [ -s "$f" ] && { echo "--- last lines of $f:" >&2; tail -5 "$f" >&2; }
  done
  exit 1
}

fw_session_end() {
  local pid
  for pid in "${FW_PIDS[@]}"; do fw_is_child "$pid" && kill "$pid" 2>/dev/null; done
  for pid in "${FW_PIDS[@]}"; do wait "$pid" 2>/dev/null; done
  [ -n "$FW_SESSION" ] && rm -rf "$FW_SESSION"
}

# fw_session_start [WxH]: the session and its display (default 1024x768).
fw_session_start() {
  FW_SESSION=$(mktemp -d "${TMPDIR:-/tmp}/fernwick-linux.XXXXXX")
  chmod 755 "$FW_SESSION"
  trap fw_session_end EXIT
  mkdir -p "$FW_SESSION/home" "$FW_SESSION/tmp"
  export HOME="$FW_SESSION/home" TMPDIR="$FW_SESSION/tmp" TZ=UTC
  # ALSA's pulse hook (on machines with a sound server) keeps its files here, not in /tmp.
  export PULSE_RUNTIME_PATH="$FW_SESSION/pulse-runtime"
  export MESA_SHADER_CACHE_DISABLE=true
  local fifo="$FW_SESSION/displayfd" num
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "${1:-1024x768}x24" -nolisten tcp -auth /dev/null ${FW_XVFB_ARGS:-} \
    3>"$fifo" >/dev/null 2>&1 &
  FW_PIDS+=($!)
  read -r -t 20 num <"$fifo" || fw_fail "Xvfb did not start"
  export DISPLAY=":$num"
}

# fw_spawn OUTVAR NAME COMMAND...: COMMAND in the background, stderr in NAME.err.
fw_spawn() {
  local _out=$1 _name=$2; shift 2
  "$@" 2>"$FW_SESSION/$_name.err" &
  local _pid=$!
  FW_PIDS+=($_pid)
  printf -v "$_out" '%s' "$_pid"
}

# fw_end_within PID SECONDS: PID (a child of this shell) ends in time; FW_RC its status.
fw_end_within() {
  local pid=$1 limit=$2 end
  end=$(awk -v n="$(date +%s.%N)" -v l="$limit" 'BEGIN { printf "%.3f", n + l }')
  while fw_is_child "$pid" && kill -0 "$pid" 2>/dev/null; do
    awk -v n="$(date +%s.%N)" -v e="$end" 'BEGIN { exit !(n > e) }' && return 1
    sleep 0.05
  done
  FW_RC=0
  wait "$pid" || FW_RC=$?
}

# fw_drawn FILE WINDOW: a capture of WINDOW (root by default) into FILE shows the scene.
fw_drawn() {
  ${FW_CAPTURE:-fw_import_window} "${2:-root}" "$1" &&
    [ "$(convert "$1" -format '%[fx:mean>0.1]' info:)" = 1 ]
}

source "$FW_SOURCE_DIR/tests/harness/fake_clock.sh"
source "$FW_SOURCE_DIR/tests/harness/pulse_range.sh"

# fw_start_hack OUTVAR NAME TIME ARGS...: the hack with its clock standing at TIME
# (hh:mm:ss) until the first picture comparison lets it run.
fw_start_hack() {
  local _var=$1 _name=$2 _time=$3; shift 3
  fw_clock_start "$FW_SESSION/$_name.clock" "$_time" || fw_fail "no faked clock"
  fw_spawn "$_var" "$_name" env "${FW_CLOCK_ENV[@]}" "$FW_HACK" "$@"
  # Pictures before second 45, so that no figure plays (start between seconds 16 and 40).
  FW_SHOT_LIMIT=$((45 - 10#${_time##*:}))
}

# fw_compare_shot WINDOW WxH LABEL: once the scene is drawn, a capture of WINDOW late in a
# second matches the render tool's pictures of that moment at that client size: every
# pixel between the darkest and the brightest pulse (the overlay pulses while it runs), but
# for a few (fw_pulse_limit). The render tool's picture of the next second must exceed
# that limit, or the comparison could not see a clock one second off.
fw_compare_shot() {
  local window=$1 size=$2 label=$3 w=$FW_SESSION
  fw_wait_until 30 fw_drawn "$w/$label-probe.png" "$window" || fw_fail "$label: the scene never appeared"
  fw_clock_shot "$window" "$w/$label.png" 2 "$FW_SHOT_LIMIT" ||
    fw_fail "$label: no moment to take the screenshot"
  local run
  run=$(printf '%.2f' "$FW_SHOT_AT")
  "$FW_RENDER_TOOL" --time "$FW_CLOCK_TIME" --run "$run" --size "$size" --pulse 0 --out "$w/dark.png" &&
    "$FW_RENDER_TOOL" --time "$FW_CLOCK_TIME" --run "$run" --size "$size" --pulse 3 --out "$w/bright.png" ||
    fw_fail "render tool failed"
  fw_outside_pulse "$w/$label.png" "$w/dark.png" "$w/bright.png" "$w" ||
    fw_fail "$label: the picture could not be compared"
  local differing=$FW_DIFFERING limit next
  limit=$(fw_pulse_limit "$size")
  fw_log "$label: ${run} s after the start, $differing pixels outside the pulse range (limit $limit)"
  if fw_more_than "$differing" "$limit"; then
    cp "$w/$label.png" "${FW_BUILD_DIR:-/tmp}/linux_host_${label}_actual.png" 2>/dev/null
    compare -fuzz 6% "$w/$label.png" "$w/clamped.png" "${FW_BUILD_DIR:-/tmp}/linux_host_${label}_diff.png" 2>/dev/null
    fw_fail "$label: the picture differs from the rendered scene in $differing pixels"
  fi
  next=$(date -u -d "@$(($(date -u -d "1970-01-01 $FW_CLOCK_TIME" +%s) + 1))" +%T)
  "$FW_RENDER_TOOL" --time "$next" --run "$run" --size "$size" --pulse 1.5 --out "$w/next.png" &&
    fw_outside_pulse "$w/next.png" "$w/dark.png" "$w/bright.png" "$w" ||
    fw_fail "$label: the next second could not be compared"
  fw_more_than "$FW_DIFFERING" "$limit" ||
    fw_fail "$label: the picture of the next second, $FW_DIFFERING pixels off, passes the limit $limit"
}

# fw_capture_sound HOMEDIR CAPTURE: ALSA's default device, for programs with that HOME,
# writes raw into CAPTURE. $music is the music it should hold.
fw_capture_sound() {
  cat >"$1/.asoundrc" <<ASOUND
pcm.!default { type file; slave.pcm "null"; file "$2"; format "raw" }
pcm.null { type null }
ASOUND
  music=$(ls "$FW_SOURCE_DIR"/resources/130[._]*.ogg | head -1)
}
