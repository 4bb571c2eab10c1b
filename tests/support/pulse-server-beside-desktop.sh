#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks that the tests' private sound server starts beside a desktop's own: a session bus with a
# sound server that owns org.PulseAudio1 on it, then two private servers, which must both answer
# and leave the desktop's server its bus name.
#   pulse-server-beside-desktop.sh SCRATCH_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
scratch=$1
rm -rf "$scratch"
mkdir -p "$scratch/desktop/home"
chmod 700 "$scratch" "$scratch/desktop"

bus_pid=
desktop_pid=
cleanup() {
  "$here/pulse-server.sh" stop "$scratch/first" || true
  "$here/pulse-server.sh" stop "$scratch/second" || true
  [ -n "$desktop_pid" ] && kill "$desktop_pid" 2>/dev/null || true
  [ -n "$bus_pid" ] && kill "$bus_pid" 2>/dev/null || true
}
trap cleanup EXIT

eval "$(dbus-launch --sh-syntax)"
bus_pid=$DBUS_SESSION_BUS_PID
export DBUS_SESSION_BUS_ADDRESS

bus_names() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.ListNames
}

XDG_RUNTIME_DIR="$scratch/desktop" HOME="$scratch/desktop/home" PULSE_SERVER= \
  pulseaudio -n --daemonize=no --exit-idle-time=-1 --use-pid-file=false \
  -L module-native-protocol-unix -L module-null-sink >/dev/null 2>&1 &
desktop_pid=$!
for _ in $(seq 100); do
  bus_names | grep -q '"org.PulseAudio1"' && break
  sleep 0.1
done
bus_names | grep -q '"org.PulseAudio1"' || { echo "the desktop's sound server did not take its bus name" >&2; exit 1; }

for name in first second; do
  if ! "$here/pulse-server.sh" start "$scratch/$name"; then
    echo "the $name private sound server did not start beside the desktop's" >&2
    exit 1
  fi
done
for name in first second; do
  pactl --server="unix:$scratch/$name/pulse/native" info >/dev/null
done
kill -0 "$desktop_pid"
bus_names | grep -q '"org.PulseAudio1"'
echo "both private sound servers run beside the desktop's, which keeps its bus name"
