#!/bin/bash
# The music matcher on captures made from the music itself: the music played straight, with
# a short stall, and with a late piece a ring back passes; two copies mixed, the music
# started over, two copies writing by turns, and a stall of seconds fail.
set -u
music=$(ls "$FW_SOURCE_DIR"/resources/130[._]*.ogg | head -1)
work=$(mktemp -d "${TMPDIR:-/tmp}/fernwick-match.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
raw() { sox -q -t raw -r 44100 -e signed -b 16 -c 2 "$@"; }
sox -q "$music" -t raw -r 44100 -e signed -b 16 -c 2 "$work/music.raw" trim 0 12 || fail "sox cannot decode the music"
# cut FROM SECONDS: that piece of the music; quiet SECONDS: silence.
cut() { raw "$work/music.raw" -t raw - trim "$1" "$2"; }
quiet() { raw /dev/zero -t raw - trim 0 "$1"; }
expect() { # pass|fail NAME [WHY]: a failure says WHY
  local out status=0
  out=$("$FW_MUSIC_MATCH" "$work/$2.raw" "$music" 3 2>&1) || status=$?
  echo "$2: $out" | tr '\n' ' '; echo
  [ "$status" -le 1 ] || fail "$2: the matcher ended with status $status"
  if [ "$1" = pass ]; then [ "$status" = 0 ] || fail "$2 did not pass"; else [ "$status" = 1 ] || fail "$2 passed"; fi
  [ -z "${3:-}" ] || grep -q "$3" <<<"$out" || fail "$2 failed, but not for '$3'"
}
{ cut 0 8; } >"$work/straight.raw"
{ cut 0 3; quiet 0.4; cut 3.4 4; } >"$work/short-stall.raw"
{ cut 0 3; cut 2.75 4; } >"$work/late-piece.raw"
{ cut 0 1.5; cut 0 6; } >"$work/restarted.raw"
{ cut 0 2; quiet 3; cut 5 4; } >"$work/stalled.raw"
{ quiet 1.2; cut 0 8; } >"$work/later.raw"
# Two copies 0.2 s apart, a quarter second each by turns: every piece is near its place.
for i in $(seq 0 15); do
  awk -v i="$i" 'BEGIN { t = i * 0.25; printf "%.2f\n", i % 2 ? t - 0.2 : t }'
done | while read -r from; do cut "$from" 0.25; done >"$work/by-turns.raw"
f="-t raw -r 44100 -e signed -b 16 -c 2"
# Unscaled: the first copy's samples stay what they are until the second comes in.
sox -q -m -v 1 $f "$work/straight.raw" -v 1 $f "$work/later.raw" $f "$work/mixed.raw" trim 0 8 ||
  fail "sox cannot mix"
for name in straight short-stall late-piece; do expect pass "$name"; done
expect fail mixed "not the music"
expect fail restarted "not the music"
expect fail by-turns "pieces out of place"
expect fail stalled "a silence of more than"
echo PASS
