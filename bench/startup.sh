#!/usr/bin/env bash
# Start-up to the first painted main window: starts zavodo with ZAVODO_EXIT_AFTER_FIRST_PAINT=1
# (it ends as soon as every window has been painted) several times and prints each run's
# wall time and the median, in milliseconds.
#   bench/startup.sh [path/to/zavodo] [runs]
# Runs headless (offscreen Qt) unless DISPLAY is set. The settings and the serial port are
# private to the run: COM1 leads to one end of a socat pseudo-terminal pair when socat is
# there, so start-up does not stop at the "no serial interface" message.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
zavodo="${1:-$root/build/shell/zavodo}"
runs="${2:-10}"
[ -x "$zavodo" ] || { echo "startup.sh: no executable at $zavodo" >&2; exit 2; }

work="$(mktemp -d)"
socat_pid=""
cleanup() {
  [ -n "$socat_pid" ] && kill "$socat_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/zavodo" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
export ZAVODO_EXIT_AFTER_FIRST_PAINT=1

if command -v socat >/dev/null 2>&1; then
  socat pty,raw,echo=0,link="$work/tty0" pty,raw,echo=0,link="$work/tty1" &
  socat_pid=$!
  for _ in $(seq 50); do [ -e "$work/tty0" ] && break; sleep 0.02; done
  printf '[ports]\nCOM1=%s\n' "$work/tty0" > "$XDG_CONFIG_HOME/zavodo/WIN.INI"
fi

times=()
for i in $(seq "$runs"); do
  start=$(date +%s%N)
  timeout 20 "$zavodo" >/dev/null 2>&1 || { echo "startup.sh: run $i failed" >&2; exit 1; }
  end=$(date +%s%N)
  ms=$(( (end - start) / 1000000 ))
  times+=("$ms")
  echo "run $i: $ms ms"
done
median=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
echo "median of $runs runs: $median ms"
