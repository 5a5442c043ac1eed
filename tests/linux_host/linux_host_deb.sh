#!/bin/bash
# The .deb that `make deb` makes: the machine's architecture, Recommends that bring
# XScreenSaver's GL support, lintian without errors or warnings (its whole report is kept
# in the build folder when it fails), and it installs and removes cleanly (into a dpkg
# root of its own, so the machine stays untouched).
set -u
source "$FW_SOURCE_DIR/tests/harness/waiting.sh"
work=$(mktemp -d "${TMPDIR:-/tmp}/fernwick-deb.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$FW_BUILD_DIR/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 ||
  { tail -20 "$work/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb=$work/out/fernwick_3.0_$arch.deb
[ -f "$deb" ] || fail "no $deb: $(ls "$work/out")"
[ "$(dpkg-deb -f "$deb" Architecture)" = "$arch" ] || fail "Architecture is not $arch"
[ "$(dpkg-deb -f "$deb" Recommends)" = "xscreensaver, xscreensaver-gl" ] ||
  fail "Recommends: $(dpkg-deb -f "$deb" Recommends)"

report=${FW_BUILD_DIR}/linux_host_deb_lintian.txt
command -v lintian >/dev/null || fail "no lintian"
# Status 0: no error or warning tag; 1: some; anything else: lintian itself failed.
status=0
lintian --no-tag-display-limit --fail-on error,warning "$deb" >"$work/lintian.txt" 2>&1 || status=$?
if [ "$status" -gt 1 ]; then
  cat "$work/lintian.txt" >&2
  fail "lintian failed (status $status)"
fi
# As root lintian warns about itself, not about the package.
if [ "$status" != 0 ] || grep -v 'running with root privileges' "$work/lintian.txt" | grep -q '^[EW]: '; then
  cp "$work/lintian.txt" "$report"
  cat "$work/lintian.txt" >&2
  fail "lintian reports errors or warnings (kept in $report)"
fi
fw_log "lintian: no errors, no warnings"

root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
dpkg_root() { dpkg --root="$root" --force-depends --force-not-root --force-script-chrootless "$@"; }
dpkg_root -i "$deb" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "dpkg -i failed"; }
for f in usr/libexec/xscreensaver/fernwick usr/share/xscreensaver/config/fernwick.xml \
  usr/share/man/man6/fernwick.6.gz usr/share/applications/screensavers/fernwick.desktop \
  usr/share/doc/fernwick/copyright usr/share/doc/fernwick/changelog.gz; do
  [ -e "$root/$f" ] || fail "not installed: /$f"
done
dpkg_root -r fernwick >"$work/remove.log" 2>&1 || { cat "$work/remove.log" >&2; fail "dpkg -r failed"; }
left=$(find "$root/usr" -type f 2>/dev/null)
[ -z "$left" ] || fail "left after removal: $left"
echo PASS
