# The saver exports WinMain and ScreenSaverConfigureDialog by name.
set -u
exports=$("$1" -p "$2" | sed -n '/\[Ordinal\/Name Pointer\] Table/,/^$/p')
for name in WinMain ScreenSaverConfigureDialog; do
  printf '%s\n' "$exports" | grep -qE "\] $name\$" || { echo "FAIL: $name not exported"; exit 1; }
done
echo "PASS: $(printf '%s\n' "$exports" | grep -c '\]') exports"
