# Shared by the scenarios that run XScreenSaver's own programs. They refuse to start hacks
# as root, so they run as nobody, with a HOME ($xs_home) and TMPDIR ($xs_tmp) of their
# own (ALSA's pulse hook keeps its files there too); only root can arrange that. Source
# after lib.sh and before fw_session_start.
[ "$(id -u)" = 0 ] || { echo "SKIP: only root can run XScreenSaver's programs as nobody"; exit 77; }

# fw_xs_install: fernwick installed in the session as `make install` puts it, readable by
# nobody; $hack names it. Also makes $xs_home and $xs_tmp.
fw_xs_install() {
  local prefix=$FW_SESSION/prefix
  cmake --install "$FW_BUILD_DIR" --prefix "$prefix" >"$FW_SESSION/install.err" 2>&1 ||
    fw_fail "cmake --install failed"
  hack=$prefix/libexec/xscreensaver/fernwick
  [ -x "$hack" ] || fw_fail "nothing installed at $hack"
  chmod -R a+rX "$prefix"
  xs_home=$FW_SESSION/xs-home
  xs_tmp=$FW_SESSION/xs-tmp
  mkdir -p "$xs_home" "$xs_tmp"
  # No sound card, whatever the machine has, unless a scenario names a device.
  printf 'pcm.!default { type hw; card "absent" }\n' >"$xs_home/.asoundrc"
}

# fw_xs_programs COMMAND: XScreenSaver's settings in $xs_home, running COMMAND (with its
# arguments) as the one hack, straight away, without fading or locking.
fw_xs_programs() {
  cat >"$xs_home/.xscreensaver" <<XS
mode: one
selected: 0
timeout: 0:30:00
lock: False
fade: False
unfade: False
splash: False
programs: GL: $1 \\n
XS
}

# as_nobody COMMAND...: COMMAND as nobody, in XScreenSaver's HOME and TMPDIR.
as_nobody() {
  setpriv --reuid=nobody --regid=nogroup --clear-groups \
    env -i HOME="$xs_home" DISPLAY="$DISPLAY" TMPDIR="$xs_tmp" TZ=UTC PATH=/usr/bin:/bin \
    MESA_SHADER_CACHE_DISABLE=true PULSE_RUNTIME_PATH="$xs_home/pulse-runtime" "$@"
}

# fw_xs_daemon_start: the daemon, verbose (its log in xscreensaver.err), once it answers;
# $daemon is its pid. Asked while it was still starting, the quiet daemon now and then
# exited with status 1 and no word (about one start in five under load), so nothing asks
# it anything before it has launched its helpers, which it does once it has set itself up.
fw_xs_daemon_start() {
  chown -R nobody:nogroup "$xs_home" "$xs_tmp"
  fw_spawn daemon xscreensaver as_nobody xscreensaver -no-splash -verbose
  set_up() { grep -q 'launched xscreensaver-systemd' "$FW_SESSION/xscreensaver.err"; }
  settled() { set_up || ! kill -0 "$daemon"; }
  fw_wait_until 60 settled
  kill -0 "$daemon" 2>/dev/null || { wait "$daemon"; fw_fail "the daemon ended at its start, status $?"; }
  set_up || fw_fail "the daemon did not set itself up within 60 s"
  fw_wait_until 60 as_nobody xscreensaver-command -version || fw_fail "the daemon does not answer"
  fw_log "the daemon answers"
}
