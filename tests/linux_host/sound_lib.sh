# Sound devices that keep time, for the Linux host's scenarios (source after lib.sh, once
# the session has started): the tests' clocked ALSA plugin, and a PulseAudio server of the
# session's own with a null sink, read back from its monitor. Both write raw 16-bit stereo
# at 44.1 kHz with a known real time for its first frame ($FW_CAPTURE_ORIGIN), so that a
# frame's place says when it was heard. Needs FW_CLOCKED_PCM (the plugin).
FW_RATE=44100
FW_CAPTURE_ORIGIN=""

# fw_clocked_device HOMEDIR CAPTURE [BUSYFILE]: ALSA's default device for programs with
# that HOME is the clocked plugin, recording into CAPTURE (its log beside it); while
# BUSYFILE exists the device is held by someone else.
fw_clocked_device() {
  cat >"$1/.asoundrc" <<ASOUND
pcm_type.fwclocked { lib "$FW_CLOCKED_PCM" }
pcm.!default { type fwclocked; file "$2"; log "$2.log"; busy "${3:-}" }
ASOUND
}

# The real time of the clocked device's first frame, once it has started.
fw_clocked_origin() {
  FW_CAPTURE_ORIGIN=$(sed -n 's/^origin //p' "$1.log" 2>/dev/null | head -1)
  [ -n "$FW_CAPTURE_ORIGIN" ]
}

# fw_pulse_start HOMEDIR: a PulseAudio server run by nobody in the session (as a desktop
# runs one per user), with one null sink "fw"; ALSA's default device for programs with
# that HOME is the server through ALSA's pulse plugin. $FW_PULSE is the server's address.
fw_pulse_start() {
  local dir=$FW_SESSION/pulse-server
  mkdir -p "$dir/home" "$dir/run"
  chmod 700 "$dir/run"
  chown -R nobody:nogroup "$dir"
  FW_PULSE=unix:$dir/run/native
  fw_spawn FW_PULSE_PID pulseaudio setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$dir/home" XDG_RUNTIME_DIR="$dir/run" PATH=/usr/bin:/bin \
    pulseaudio -n --daemonize=no --system=no --exit-idle-time=-1 --use-pid-file=no \
    --realtime=no --high-priority=no --disable-shm=yes --log-target=stderr \
    -L "module-null-sink sink_name=fw rate=$FW_RATE channels=2" \
    -L "module-native-protocol-unix auth-anonymous=1 socket=$dir/run/native"
  # Clients never start a server of their own.
  printf 'autospawn = no\n' >"$FW_SESSION/pulse-client.conf"
  export PULSE_CLIENTCONFIG=$FW_SESSION/pulse-client.conf
  fw_wait_until 20 pactl --server="$FW_PULSE" info >/dev/null 2>&1 ||
    fw_fail "the PulseAudio server did not start"
  cat >"$1/.asoundrc" <<ASOUND
pcm.!default { type pulse; server "$FW_PULSE" }
ctl.!default { type pulse; server "$FW_PULSE" }
ASOUND
}

# fw_pulse_record CAPTURE: what the null sink plays, from now on, into CAPTURE, with
# $FW_CAPTURE_ORIGIN the real time of its first frame (to within the recorder's latency).
fw_pulse_record() {
  local size
  fw_spawn FW_PAREC_PID parec parec --server="$FW_PULSE" -d fw.monitor --raw --format=s16le \
    --rate=$FW_RATE --channels=2 --latency-msec=10 --file-format=raw "$1"
  recording() { [ -s "$1" ]; }
  fw_wait_until 10 recording "$1" || fw_fail "parec records nothing"
  local now=$EPOCHREALTIME
  size=$(stat -c %s "$1")
  FW_CAPTURE_ORIGIN=$(awk -v n="$now" -v s="$size" -v r=$FW_RATE 'BEGIN { printf "%.6f", n - s / 4 / r }')
}

# fw_first_sound CAPTURE SECONDS: the real time of the first frame that is not silence
# SECONDS (a real time) or later; nothing when there is none.
fw_first_sound() {
  local from
  from=$(awk -v t="$2" -v o="$FW_CAPTURE_ORIGIN" -v r=$FW_RATE 'BEGIN { f = int((t - o) * r); printf "%d\n", f < 0 ? 0 : f }')
  od -An -v -t d2 -w4 -j $((from * 4)) "$1" 2>/dev/null |
    awk -v f="$from" -v o="$FW_CAPTURE_ORIGIN" -v r=$FW_RATE \
      '$1 != 0 || $2 != 0 { printf "%.3f\n", o + (f + NR - 1) / r; exit }'
}

# fw_seconds_between A B: B - A, to the millisecond.
fw_seconds_between() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", b - a }'; }

# fw_held_temporary PID: the unnamed temporary files (tmpfile: "/tmp/#INODE (deleted)",
# wherever TMPDIR points) PID holds open, one a line; the music is read through one.
fw_held_temporary() {
  local fd target
  for fd in /proc/$1/fd/*; do
    target=$(readlink "$fd") || continue
    [[ $target =~ ^/tmp/#[0-9]+\ \(deleted\)$ ]] && echo "$target"
  done
}

# fw_named_temporary STAMPFILE [USER]: glibc's fallback names for tmpfile, in /tmp, made
# since STAMPFILE (by USER): none may be left once a program has ended.
fw_named_temporary() {
  find /tmp -maxdepth 1 -name 'tmpf*' -newer "$1" ${2:+-user "$2"} 2>/dev/null
}
