#!/usr/bin/env bash
# /p with a parent's handle: a child filling the parent (its client area, inside any frame),
# not closed by input or by losing activation, ended with exit code 0 when the parent is
# destroyed; it empties an old log.
# A bare /p leaves the system's saver-running flag clear and the cursor shown.
. "$(dirname "$0")/host_common.sh"
fw_session_start
cd "$FW_SESSION"

printf 'text of an earlier run\n' > logfile.txt
out=$(probe preview-host --size 200x150 --input --destroy-after 1500 --timeout 20000 -- "$FW_SCR" /p)
rc=$?
fw_log "$out"
child=$(grep '^child ' <<<"$out")
[ "$(field class "$child")" = "\"$SAVER_CLASS\"" ] || fw_fail "no saver child: $out"
[ "$(field x "$child") $(field y "$child") $(field w "$child") $(field h "$child")" = "0 0 200 150" ] ||
  fw_fail "child does not fill the parent: $child"
style=$(field style "$child")
(( (style & 0x50000000) == 0x50000000 )) || fw_fail "not a visible child: $style"
[ "$(field exstyle "$child")" = 0x0 ] || fw_fail "extended style set: $child"
grep -q '^after-input answered=1 alive=1$' <<<"$out" || fw_fail "input closed the preview, or it did not answer after it"
grep -q '^exit=0$' <<<"$out" && [ $rc = 0 ] || fw_fail "preview did not end with 0: $out"
[ -f logfile.txt ] && [ ! -s logfile.txt ] || fw_fail "a preview run did not start the log afresh"

# A parent with a caption and a sizing border: the child fills what lies inside them.
out=$(probe preview-host --framed --size 300x240 --destroy-after 500 --timeout 20000 -- "$FW_SCR" /p)
fw_log "$out"
parent=$(grep '^parent ' <<<"$out")
child=$(grep '^child ' <<<"$out")
cw=$(field cw "$parent")
ch=$(field ch "$parent")
[ -n "$cw" ] && [ "$cw" -gt 0 ] && [ "$ch" -gt 0 ] || fw_fail "no client size: $parent"
# Without a frame the check below could not tell the two rectangles apart.
(( cw < 300 && ch < 240 )) || fw_fail "the framed parent has no frame: $parent"
[ "$(rect_of "$child")" = "0 0 $cw $ch" ] ||
  fw_fail "child does not fill the parent's client area ${cw}x$ch: $child"
grep -q '^exit=0$' <<<"$out" || fw_fail "preview in a framed parent did not end with 0: $out"

# The /p1234 and /p:1234 spellings, and deactivation, which a preview ignores.
report="$FW_SESSION/preview-host.out"
# The parent goes 20 s after the child came: on a loaded machine the checks below take
# several seconds (seen: 6 s were not enough), and they must be done by then.
fw_spawn host bash -c "wine '$FW_PROBE' preview-host --size 160x120 --destroy-after 20000 --timeout 20000 -- '$FW_SCR' /p: >'$report'"
fw_wait_until 20 grep -q '^child hwnd=' "$report" || fw_fail "no preview window: $(cat "$report")"
child=$(field hwnd "$(grep '^child hwnd=' "$report")")
probe activate-other --hold 1000 >/dev/null || fw_fail "activate-other"
still_running "$host" "deactivation of a preview" --hwnd "$child"
grep -q '^exit=' "$report" && fw_fail "deactivation closed the preview: $(cat "$report")"
expect_exit "$host" 45 "preview with /p:"
grep -q '^exit=0$' "$report" || fw_fail "preview with /p: $(cat "$report")"

# A handle that is no window (a long digit string saturates to one): no window, exit 0.
for args in "/p 12345" "/p 99999999999999999999999999999999" "/p -99999999999999999999"; do
  start_traced_saver saver "$FW_SESSION/trace.log" win $args
  expect_exit "$saver" 20 "$args"
  no_window_created "$FW_SESSION/trace.log" class "$SAVER_CLASS"
done

# /p without a number: the whole screen, but preview rules: input does not end it, the
# system close command does.
start_traced_saver saver "$FW_SESSION/cursor.log" cursor /p
line=$(probe find --class "$SAVER_CLASS" --timeout 60000) || fw_fail "no window for a bare /p"
[ "$(field topmost "$line")" = 1 ] && [ "$(field w "$line")" = 1024 ] || fw_fail "bare /p geometry: $line"
# Once it draws, the flag would have been set: a preview leaves it clear.
fw_wait_until 20 screen_drawn "$FW_SESSION/bare.png" || fw_fail "a bare /p draws nothing"
saver_running 0 || fw_fail "a bare /p set the saver-running flag: $(probe system-state)"
sleep 1
probe key --class "$SAVER_CLASS" 0x20 || fw_fail "probe key"
xdotool mousemove 300 300 && xdotool mousemove 310 300 || fw_fail "xdotool mousemove"
probe activate-other --hold 500 >/dev/null || fw_fail "activate-other"
still_running "$saver" "input to a bare /p run"
probe syscommand --class "$SAVER_CLASS" 0xF060 || fw_fail "syscommand"
expect_exit "$saver" 15 "bare /p closed by SC_CLOSE"
grep -q ':trace:cursor:' "$FW_SESSION/cursor.log" || fw_fail "no trace of cursor calls"
if hid_cursor "$FW_SESSION/cursor.log"; then fw_fail "a bare /p hid the cursor"; fi
