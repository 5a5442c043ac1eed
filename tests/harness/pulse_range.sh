# The screenshot comparison of the Wine and the Linux host scenarios (sourced).

# fw_number TEXT: TEXT is a plain or scientific decimal number, as compare prints one.
fw_number() { [[ $1 =~ ^[0-9]+(\.[0-9]+)?([eE][-+]?[0-9]+)?$ ]]; }

# fw_outside_pulse SHOT DARK BRIGHT DIR: FW_DIFFERING is the number of pixels of SHOT that do
# not lie between DARK and BRIGHT (each channel, 6 % fuzz); DIR/clamped.png is SHOT held to
# that range. Fails, saying why, when an image command fails or compare gives no number.
fw_outside_pulse() {
  local shot=$1 dark=$2 bright=$3 dir=$4 out rc
  FW_DIFFERING=""
  convert "$dark" "$bright" -compose darken -composite "$dir/low.png" &&
    convert "$dark" "$bright" -compose lighten -composite "$dir/high.png" &&
    convert "$shot" -alpha off "$dir/low.png" -compose lighten -composite \
      "$dir/high.png" -compose darken -composite "$dir/clamped.png" ||
    { echo "convert failed on $shot" >&2; return 1; }
  # compare: status 0 alike, 1 different, 2 an error; the figure goes to stderr.
  out=$(compare -metric AE -fuzz 6% "$shot" "$dir/clamped.png" null: 2>&1)
  rc=$?
  FW_DIFFERING=${out%% *}
  if [ "$rc" -gt 1 ] || ! fw_number "$FW_DIFFERING"; then
    echo "compare gave status $rc and no figure: $out" >&2
    FW_DIFFERING=""
    return 1
  fi
}

# fw_pulse_limit WxH: how many pixels of a picture of that size may lie outside the pulse
# range: a five-hundredth of the letterboxed scene, where one second's marker alone takes
# some three fourths of a hundredth at every size. (Seen on a loaded machine: 259 pixels of
# a 800x600 scene, 151 of a 600x450 one.)
fw_pulse_limit() {
  local w=${1%x*} h=${1#*x}
  if [ $((w * 3)) -gt $((h * 4)) ]; then w=$((h * 4 / 3)); else h=$((w * 3 / 4)); fi
  echo $((w * h / 500))
}

# fw_more_than FIGURE LIMIT: FIGURE (a number as compare prints it) exceeds LIMIT.
fw_more_than() { awk -v f="$1" -v l="$2" 'BEGIN { exit !(f + 0 > l + 0) }'; }
