# The saver's PE header and imports: terminal-server aware (on a Remote Desktop Session Host
# the Windows directory is then the real one); opengl32 and dsound are not imported the
# normal way (the loader would look beside the program first); and no process-wide DLL
# search default is set, which would change how the GPU driver's own DLLs are found.
# Usage: pe_flags_check.sh OBJDUMP SAVER
set -u
header=$("$1" -p "$2") || { echo "FAIL: objdump could not read $2"; exit 1; }
printf '%s\n' "$header" | sed -n '/^DllCharacteristics/,/^SizeOfStackReserve/p' |
  grep -q TERMINAL_SERVICE_AWARE || { echo "FAIL: not terminal-server aware"; exit 1; }
imports=$(printf '%s\n' "$header" | sed -n 's/^[[:space:]]*DLL Name: //p')
if printf '%s\n' "$imports" | grep -qiE '^(opengl32|dsound)\.dll$'; then
  echo "FAIL: imported at start-up: $(printf '%s\n' "$imports" | grep -iE 'opengl32|dsound')"
  exit 1
fi
if grep -q SetDefaultDllDirectories "$2"; then
  echo "FAIL: the saver names SetDefaultDllDirectories"
  exit 1
fi
echo "PASS: terminal-server aware; imports $(echo $imports)"
