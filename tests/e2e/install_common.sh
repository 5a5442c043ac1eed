# Shared by the install, uninstall and dialog scenarios (sourced, not run on its own).
set -uo pipefail
. "$FW_SOURCE_DIR/tests/harness/lib.sh"

UNINSTALL_KEY='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Fernwick'
REG_FILE_KEY='[Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Fernwick]'
TARGET_UNIX=""

probe() { wine "$FW_PROBE" "$@"; }

# A throwaway session with Fernwick.exe (the same bytes as the saver) in its scratch folder.
install_session() {
  fw_session_start
  cp "$(dirname "$FW_SCR")/Fernwick.exe" "$FW_SESSION/Fernwick.exe" || fw_fail "no Fernwick.exe"
  TARGET_UNIX="$WINEPREFIX/drive_c/windows/Fernwick.scr"
  PROCESS_TRACE="$FW_SESSION/process-trace.log"
  : >"$PROCESS_TRACE"
}

# Text as winprobe prints it: quoted, with backslash, quote, CR and LF escaped.
probe_quote() {
  local s=$1
  s=${s//\\/\\\\}; s=${s//\"/\\\"}; s=${s//$'\r'/\\r}; s=${s//$'\n'/\\n}
  printf '"%s"' "$s"
}

# expect_box CAPTION TEXT BUTTON-ID...: a message box with that caption shows exactly TEXT
# and exactly those buttons (1 OK, 2 Cancel, 6 Yes, 7 No).
expect_box() {
  local caption=$1 text=$2; shift 2
  probe find --title "$caption" --timeout 60000 >/dev/null || fw_fail "no box \"$caption\""
  local shown
  shown=$(box_text "$caption")
  [ "$shown" = "$(probe_quote "$text")" ] || fw_fail "box \"$caption\" says $shown"
  expect_buttons "$caption" "$@"
  fw_log "box \"$caption\": $shown"
}

# box_text CAPTION: the message of that box as winprobe prints it.
box_text() {
  probe children --title "$1" | tr -d '\r' |
    sed -n 's/^id=65535 class="Static" style=0x[0-9a-f]* text=//p'
}

expect_buttons() {
  local caption=$1; shift
  local buttons wanted
  buttons=$(probe children --title "$caption" | sed -n 's/^id=\([0-9]*\) class="Button".*/\1/p' |
            sort -n | xargs)
  wanted=$(printf '%s\n' "$@" | sort -n | xargs)
  [ "$buttons" = "$wanted" ] || fw_fail "box \"$caption\" has buttons [$buttons], not [$wanted]"
}

answer_box() {
  probe click --title "$1" --id "$2" >/dev/null || fw_fail "cannot press $2 on \"$1\""
  probe gone --title "$1" --timeout 10000 || fw_fail "box \"$1\" stays open"
}

# Exit statuses as the shell sees them (the low 8 bits of the system's error code).
EXIT_CANCELLED=$((1223 % 256))     # ERROR_CANCELLED: the question not answered Yes
EXIT_ACCESS_DENIED=5               # ERROR_ACCESS_DENIED

# finish PID [STATUS]: the program ends with that exit status (default 0). fw_wait_pid runs in
# this shell, the only one that can collect the exit code; it returns the code (older
# harness: prints it).
finish() {
  local status printed want=${2:-0}
  fw_wait_pid "$1" 30 >"$FW_SESSION/exit-code"
  status=$?
  printed=$(cat "$FW_SESSION/exit-code")
  [ "${printed:-$status}" = "$want" ] ||
    fw_fail "exit code ${printed:-$status}, not $want (124: still running)"
}

QUESTION="Do you want to install 'Fernwick' ?"
REPLACE_NOTE=$'\r\n\r\n(This will replace the version that you have currently)'

# key_absent: the uninstall key is not there; fails the scenario when the registry tool
# itself fails, so that a broken query never passes for a missing key.
key_absent() {
  local out status
  out=$(command wine reg query "$UNINSTALL_KEY" 2>&1)
  status=$?
  [ $status = 0 ] && return 1
  [ $status = 1 ] && grep -q 'Unable to find the specified registry key' <<<"$out" &&
    wine reg query "${UNINSTALL_KEY%\\*}" >/dev/null ||
    fw_fail "wine reg query $UNINSTALL_KEY failed with status $status: $(grep '^reg:' <<<"$out")"
}

# Wine's trace of the processes started, kept apart from its error log.
PROCESS_TRACE=""
traced_wine() {
  WINEDEBUG="$WINEDEBUG,trace+process" command wine "$@" 2>>"$PROCESS_TRACE"
}

# started_installed_file: the trace shows a start of the installed copy.
started_installed_file() {
  grep -qF 'CreateProcessInternalW app (null) cmdline L"\"C:\\windows\\Fernwick.scr\""' \
    "$PROCESS_TRACE"
}

# The values as the registry tool shows them, and as Wine stores them: a REG_SZ whose stored
# length is the text plus its zero is saved as a plain string, anything else is not.
expect_uninstall_values() {
  local q
  q=$(wine reg query "$UNINSTALL_KEY" | tr -d '\r' | sed -n 's/^    //p' | sort)
  local want
  want=$(sort <<'VALUES'
DisplayName    REG_SZ    Fernwick saver
UninstallString    REG_SZ    "C:\windows\Fernwick.scr" /u
UninstallPath    REG_SZ    "C:\windows\Fernwick.scr" /u
ModifyPath    REG_SZ    "C:\windows\Fernwick.scr"
DisplayIcon    REG_SZ    C:\windows\Fernwick.scr
VALUES
)
  [ "$q" = "$want" ] || fw_fail "uninstall values are:
$q"
  wineserver -w
  local stored
  stored=$(REG_FILE_KEY=$REG_FILE_KEY awk 'index($0, ENVIRON["REG_FILE_KEY"]) == 1 {on = 1; next}
             /^\[/ {on = 0} on && /^"/' "$WINEPREFIX/system.reg" | sort)
  want=$(sort <<'VALUES'
"DisplayIcon"="C:\\windows\\Fernwick.scr"
"DisplayName"="Fernwick saver"
"ModifyPath"="\"C:\\windows\\Fernwick.scr\""
"UninstallPath"="\"C:\\windows\\Fernwick.scr\" /u"
"UninstallString"="\"C:\\windows\\Fernwick.scr\" /u"
VALUES
)
  [ "$stored" = "$want" ] || fw_fail "stored uninstall values are:
$stored"
}

# After Yes and a good copy the shell gets the install verb; when it refuses, the saver says
# it is installed. Either is right, but one of them must happen: when no box came, the
# trace must show the installed copy started. Whatever the shell starts is closed here.
finish_shell_step() {
  local pid=$1 said=0
  while kill -0 "$pid" 2>/dev/null; do
    # After Yes, a box with the question's caption is the copy's error.
    if probe find --title "Saver Install" --timeout 100 >/dev/null 2>&1; then
      fw_fail "after Yes: $(box_text "Saver Install")"
    fi
    if probe find --title "Fernwick" --timeout 300 >/dev/null 2>&1; then
      expect_box "Fernwick" "The saver has been installed" 1
      answer_box "Fernwick" 1
      said=1
    fi
  done
  finish "$pid"
  if [ $said = 0 ]; then
    started_installed_file ||
      fw_fail "no box and no start of the installed file; started: $(grep -o 'cmdline L.*' "$PROCESS_TRACE")"
    fw_log "the shell took the install verb and started the installed file"
    # Wine starts the installed file with no argument, which is a settings request.
    if probe find --title "Saver config" --timeout 5000 >/dev/null 2>&1; then
      answer_box "Saver config" 1
    fi
  else
    fw_log "the shell refused the install verb"
  fi
}

# A first install answered Yes, as a starting point for the other scenarios.
install_with_yes() {
  # (fw_spawn's own local is called pid, so the result goes to another name.)
  local prog
  fw_spawn prog traced_wine "$FW_SESSION/Fernwick.exe"
  expect_box "Saver Install" "$1" 6 7 2
  answer_box "Saver Install" 6
  finish_shell_step "$prog"
}
