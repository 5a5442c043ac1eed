#!/usr/bin/env bash
# A dsound.dll and an opengl32.dll planted beside the saver (and in the current folder), with
# Wine told to prefer such copies: a plain LoadLibrary in that folder loads them, the saver
# loads neither in a full-screen run, a preview or an install, and still draws and plays;
# nor when the system's own dsound.dll cannot be loaded.
. "$(dirname "$0")/host_common.sh"
. "$(dirname "$0")/install_common.sh"

audio_dir=$(mktemp -d "${TMPDIR:-/tmp}/fernwick-audio.XXXXXX")
audio="$audio_dir/out.raw"
: >"$audio"
fw_session_start --audio-file "$audio"
trap 'rc=$?; rm -rf "$audio_dir"; (exit $rc); fw_session_end' EXIT
cd "$FW_SESSION" || fw_fail "no session folder"

cp "$FW_SCR" "$(dirname "$FW_SCR")/Fernwick.exe" "$FW_PLANTED_DSOUND" "$FW_PLANTED_OPENGL32" . ||
  fw_fail "cannot plant the DLLs"
FW_SCR="$FW_SESSION/Fernwick.scr"
TARGET_UNIX="$WINEPREFIX/drive_c/windows/Fernwick.scr"
PROCESS_TRACE="$FW_SESSION/process-trace.log"
: >"$PROCESS_TRACE"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;dsound,opengl32=n,b"

# The trap works: a program in that folder that loads them by name, as any program may,
# gets the planted copies, which leave their markers.
cp "$FW_PROBE" ./trap-probe.exe || fw_fail "cannot copy the probe"
for dll in dsound opengl32; do
  out=$(wine ./trap-probe.exe load-library "$dll.dll") || fw_fail "LoadLibrary(\"$dll.dll\") failed: $out"
  [ -e "$dll.dll.loaded" ] || fw_fail "LoadLibrary(\"$dll.dll\") did not load the planted copy: $out"
done
fw_log "a plain LoadLibrary in this folder loads both planted copies"
rm -f ./*.dll.loaded trap-probe.exe

# no_marker WHAT: neither planted DLL has been loaded so far.
no_marker() {
  local found
  found=$(ls ./*.dll.loaded 2>/dev/null | xargs -r -n1 basename)
  [ -z "$found" ] || fw_fail "$1 loaded the planted $(echo $found | sed 's/\.loaded//g')"
}
has_sound() { [ "$(LC_ALL=C tr -d '\000' <"$audio" | head -c 1 | wc -c)" -gt 0 ]; }

start_saver saver /s
probe find --class "$SAVER_CLASS" --timeout 60000 >/dev/null || fw_fail "no saver window"
# A planted DLL that was loaded keeps the scene from appearing: say that first.
marker_or_drawn() { compgen -G "./*.dll.loaded" || fw_screen_drawn "$FW_SESSION/screen.png"; }
fw_wait_until 60 marker_or_drawn
no_marker "a full-screen run"
fw_screen_drawn "$FW_SESSION/screen.png" || fw_fail "the scene never appeared"
fw_wait_until 20 has_sound || fw_fail "no music in the captured output"
repeat_until_gone "$saver" 40 xdotool key space || fw_fail "a key press did not end the saver"
expect_exit "$saver" 10 "full-screen run"
no_marker "a full-screen run"

report="$FW_SESSION/preview-host.out"
fw_spawn host bash -c "wine '$FW_PROBE' preview-host --size 200x150 --destroy-after 1500 --timeout 20000 -- '$FW_SCR' /p >'$report'"
marker_or_ended() { compgen -G "./*.dll.loaded" || grep -q '^exit=' "$report"; }
fw_wait_until 60 marker_or_ended
no_marker "a preview"
fw_wait_pid "$host" 30
grep -q '^child hwnd=' "$report" && grep -q '^exit=0' "$report" || fw_fail "preview: $(cat "$report")"

install_with_yes "$QUESTION"
cmp -s Fernwick.exe "$TARGET_UNIX" || fw_fail "the install did not copy the saver"
no_marker "an install"

# The system's dsound.dll unusable (Wine told to take only a native copy): a full-screen run
# goes on as on a system without it, drawing in silence, and never takes the copy beside it
# (a delay-loaded call would otherwise look there, and end the process when its function
# is missing).
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;dsound=n"
rm -f "$FW_SESSION/screen.png"
start_saver saver /s
probe find --class "$SAVER_CLASS" --timeout 60000 >/dev/null || fw_fail "no saver window"
fw_wait_until 60 marker_or_drawn
no_marker "a run without the system's dsound.dll"
fw_screen_drawn "$FW_SESSION/screen.png" || fw_fail "the scene never appeared"
repeat_until_gone "$saver" 40 xdotool key space || fw_fail "a key press did not end the saver"
expect_exit "$saver" 10 "run without the system's dsound.dll"
no_marker "a run without the system's dsound.dll"
echo "PASS host_planted_dll"
