# The saver's PE header and imports: terminal-server aware (on a Remote Desktop Session Host
# the Windows directory is then the real one); opengl32 and dsound are not imported the
# normal way (the loader would look beside the program first); and SetDefaultDllDirectories
# is not imported: the loader would refuse to start the saver on a Windows 7 without it, and
# it is looked up only by the modes that draw nothing. The import list must be one that was
# read: KERNEL32.dll is in every program's.
# Usage: pe_flags_check.sh OBJDUMP SAVER
set -u
header=$("$1" -p "$2") || { echo "FAIL: objdump could not read $2"; exit 1; }
printf '%s\n' "$header" | sed -n '/^DllCharacteristics/,/^SizeOfStackReserve/p' |
  grep -q TERMINAL_SERVICE_AWARE || { echo "FAIL: not terminal-server aware"; exit 1; }
imports=$(printf '%s\n' "$header" | sed -n 's/^[[:space:]]*DLL Name: //p')
printf '%s\n' "$imports" | grep -qx 'KERNEL32.dll' ||
  { echo "FAIL: no KERNEL32.dll among the imports read: [$(echo $imports)]"; exit 1; }
if printf '%s\n' "$imports" | grep -qiE '^(opengl32|dsound)\.dll$'; then
  echo "FAIL: imported at start-up: $(printf '%s\n' "$imports" | grep -iE 'opengl32|dsound')"
  exit 1
fi
if printf '%s\n' "$header" | grep -qE '[[:space:]]SetDefaultDllDirectories$'; then
  echo "FAIL: the saver imports SetDefaultDllDirectories"
  exit 1
fi
echo "PASS: terminal-server aware; imports $(echo $imports)"
