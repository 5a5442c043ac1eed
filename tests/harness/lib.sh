# Shared by the Wine scenarios and the emulator wrapper: a throwaway Wine session
# (prefix copied from the run's base prefix, its own HOME, its own Xvfb display).
# Every process started here is recorded and ended by its process id in fw_session_end.
# Wine's own messages (errors only) go to the session's wine.log, whose last lines every
# failure prints.

export WINEDEBUG=${FW_WINEDEBUG:-err+all,fixme-all}
export WINEDLLOVERRIDES="mscoree,mshtml="
FW_PIDS=()
FW_SESSION=""
FW_FAILED=""

source "$(dirname "${BASH_SOURCE[0]}")/waiting.sh"

# fw_fail MESSAGE: says where and why, shows the end of Wine's log, and ends the script.
fw_fail() {
  echo "FAIL: $* (${BASH_SOURCE[1]##*/}:${BASH_LINENO[0]})" >&2
  if [ -z "$FW_FAILED" ] && [ $BASH_SUBSHELL = 0 ]; then
    FW_FAILED=1
    fw_show_wine_log
  fi
  exit 1
}

fw_show_wine_log() {
  local log="$FW_SESSION/wine.log"
  [ -n "$FW_SESSION" ] && [ -s "$log" ] || return 0
  echo "-- last lines of Wine's output ($log):" >&2
  tail -n 25 "$log" >&2
  echo "--" >&2
}

# Every wine started from a script writes its messages to the session's log; a program's
# standard output stays where the caller sends it.
wine() {
  if [ -n "$FW_SESSION" ]; then
    command wine "$@" 2>>"$FW_SESSION/wine.log"
  else
    command wine "$@"
  fi
}

# fw_find_render_tool: the native render tool in $tool: FW_RENDER_TOOL, or the native build's.
fw_find_render_tool() {
  local candidate
  tool=""
  for candidate in "${FW_RENDER_TOOL:-}" "$FW_BUILD_DIR/../native/tools/render/fw_render" \
                   "$FW_SOURCE_DIR/build/native/tools/render/fw_render"; do
    if [ -n "$candidate" ] && [ -x "$candidate" ]; then tool=$candidate; return 0; fi
  done
  fw_fail "no native render tool: build the native tree (make native) or set FW_RENDER_TOOL"
}

# fw_screen_drawn PNG: the screen, saved to PNG, shows more than a black or nearly black frame.
fw_screen_drawn() {
  import -window root "$1" 2>/dev/null &&
    [ "$(convert "$1" -format '%[fx:mean>0.1]' info:)" = 1 ]
}

# fw_make_base DIR: boot a fresh Wine prefix (about 8 s).
fw_make_base() {
  local dir=$1
  rm -rf "$dir.tmp"
  mkdir -p "$dir.tmp/home"
  if ! HOME="$dir.tmp/home" WINEPREFIX="$dir.tmp/prefix" DISPLAY= wineboot -i >"$dir.tmp/wineboot.log" 2>&1; then
    echo "wineboot -i failed with status $?; its last lines:" >&2
    tail -n 25 "$dir.tmp/wineboot.log" >&2
    return 1
  fi
  HOME="$dir.tmp/home" WINEPREFIX="$dir.tmp/prefix" wineserver -w
  rm -rf "$dir"
  mv "$dir.tmp" "$dir"
}

# fw_session_start [--audio-file PATH]: new prefix, HOME and X display; exports WINEPREFIX,
# HOME, DISPLAY and FW_SESSION (the session's scratch folder). With --audio-file, ALSA's
# default device writes everything Wine plays into PATH; without it there is no sound device.
fw_session_start() {
  local audio=""
  if [ "${1:-}" = "--audio-file" ]; then audio=$2; shift 2; fi
  FW_SESSION=$(mktemp -d "${TMPDIR:-/tmp}/fernwick-session.XXXXXX")
  trap fw_session_end EXIT
  local base=${FW_WINE_BASE:-}
  if [ -z "$base" ] || [ ! -d "$base/prefix" ]; then
    base="$FW_SESSION/base"
    fw_make_base "$base" || fw_fail "wineboot failed"
  fi
  cp -a "$base/prefix" "$FW_SESSION/prefix"
  mkdir -p "$FW_SESSION/home"
  export WINEPREFIX="$FW_SESSION/prefix" HOME="$FW_SESSION/home"
  # ALSA's pulse hook (on machines with a sound server) keeps its files here, not in /tmp.
  export PULSE_RUNTIME_PATH="$FW_SESSION/pulse-runtime"
  if [ -n "$audio" ]; then
    cat > "$HOME/.asoundrc" <<ASOUND
pcm.!default { type file; slave.pcm "null"; file "$audio"; format "raw" }
pcm.null { type null }
ASOUND
  else
    # No sound card, whatever the machine has (a sound server would be one), so
    # DirectSoundCreate8 fails.
    cat > "$HOME/.asoundrc" <<ASOUND
pcm.!default { type hw; card "absent" }
ctl.!default { type hw; card "absent" }
ASOUND
  fi
  fw_start_xvfb "${FW_SCREEN:-1024x768x24}"
}

fw_start_xvfb() {
  local geometry=$1 fifo="$FW_SESSION/displayfd"
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp -auth /dev/null 3>"$fifo" >/dev/null 2>&1 &
  FW_PIDS+=($!)
  local num
  read -r -t 20 num <"$fifo" || fw_fail "Xvfb did not start"
  export DISPLAY=":$num"
}

# fw_two_monitors PRIMARY SECOND: from here on the session's programs see two monitors side
# by side, PRIMARY (WxH) at the origin and SECOND right of it: a nested Xephyr on the
# session's display joins two screens with Xinerama (on Xvfb alone Wine sees one monitor).
# Wine is restarted so that it reads the new layout; nothing of it may be running.
fw_two_monitors() {
  wineserver -k >/dev/null 2>&1
  wineserver -w
  local fifo="$FW_SESSION/xephyrfd"
  mkfifo "$fifo"
  Xephyr -displayfd 3 -screen "$1" -screen "$2" +xinerama -extension RANDR -nolisten tcp \
    -auth /dev/null 3>"$fifo" >/dev/null 2>&1 &
  FW_PIDS+=($!)
  local num
  read -r -t 20 num <"$fifo" || fw_fail "Xephyr did not start"
  export DISPLAY=":$num"
}

# fw_spawn OUTVAR COMMAND...: start COMMAND in the background, remember its pid.
fw_spawn() {
  local _fw_out=$1; shift
  "$@" &
  local _fw_child=$!
  FW_PIDS+=($_fw_child)
  printf -v "$_fw_out" '%s' "$_fw_child"
}

# fw_wait_pid PID SECONDS: wait in this shell (the parent) for PID to end; returns its
# exit code, or 124 on time-out. Call it directly, not inside $(...).
fw_wait_pid() {
  local _fw_p=$1 _fw_end=$((SECONDS + $2))
  while kill -0 "$_fw_p" 2>/dev/null; do
    if [ $SECONDS -ge $_fw_end ]; then return 124; fi
    sleep 0.1
  done
  wait "$_fw_p" 2>/dev/null
}

fw_session_end() {
  local rc=$?
  if [ "$rc" != 0 ] && [ -z "$FW_FAILED" ]; then
    echo "FAIL: ${0##*/} ended with exit status $rc" >&2
    FW_FAILED=1
    fw_show_wine_log
  fi
  if [ -n "${WINEPREFIX:-}" ] && [ -n "$FW_SESSION" ]; then
    wineserver -k >/dev/null 2>&1 || true
  fi
  local pid
  # Only this shell's own children: a reaped one's id may be another test's process by now.
  for pid in "${FW_PIDS[@]}"; do
    fw_is_child "$pid" && kill "$pid" 2>/dev/null
  done
  for pid in "${FW_PIDS[@]}"; do
    for _ in 1 2 3 4 5 6 7 8 9 10; do fw_runs "$pid" || break; sleep 0.1; done
    fw_runs "$pid" && kill -9 "$pid" 2>/dev/null
    fw_is_child "$pid" && wait "$pid" 2>/dev/null
  done
  FW_PIDS=()
  [ -n "$FW_SESSION" ] && [ -z "${FW_KEEP_SESSION:-}" ] && rm -rf "$FW_SESSION"
  FW_SESSION=""
  return $rc
}
