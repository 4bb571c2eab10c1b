#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts or stops the private PulseAudio server of the tests: one null output "cardeon_test",
# its own runtime folder and home, so no user's sound settings are ever touched.
#   pulse-server.sh start DIR | stop DIR
set -euo pipefail
action=$1
dir=$2
sink=cardeon_test

stop() {
  if [ -f "$dir/pid" ]; then
    kill "$(cat "$dir/pid")" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$(cat "$dir/pid")" 2>/dev/null || break; sleep 0.1; done
    rm -f "$dir/pid"
  fi
}

case "$action" in
  start)
    stop
    rm -rf "$dir"
    mkdir -p "$dir/home"
    chmod 700 "$dir"
    export XDG_RUNTIME_DIR="$dir" HOME="$dir/home" XDG_CONFIG_HOME="$dir/home/.config"
    unset PULSE_SERVER
    # Off every message bus: a server on the session bus claims org.PulseAudio1, so it would not
    # start beside a desktop's own server, and a second test server would not start beside it.
    # No display either, so that the bus library does not launch a session bus of its own.
    unset DISPLAY WAYLAND_DISPLAY DBUS_SYSTEM_BUS_ADDRESS
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/no-session-bus"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=false --system=false \
      --disallow-exit --log-target=file:"$dir/pulse.log" \
      -L module-native-protocol-unix \
      -L "module-null-sink sink_name=$sink" \
      -L module-stream-restore \
      -L "module-always-sink" >/dev/null 2>&1 &
    echo $! > "$dir/pid"
    for _ in $(seq 100); do
      if pactl --server="unix:$dir/pulse/native" info >/dev/null 2>&1; then
        pactl --server="unix:$dir/pulse/native" set-default-sink "$sink"
        exit 0
      fi
      sleep 0.1
    done
    echo "the test sound server did not come up; its log:" >&2
    cat "$dir/pulse.log" >&2 || true
    exit 1
    ;;
  stop)
    stop
    ;;
  *)
    echo "usage: $0 start|stop DIR" >&2
    exit 2
    ;;
esac
