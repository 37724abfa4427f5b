#!/usr/bin/env bash
# CPU time of zavodo over 10 s of idle time with the monitor hidden: starts the real program
# under Xvfb (offscreen Qt when Xvfb is missing) with COM1 on kdt-sim and "Monitor=0",
# waits 2 s for start-up, then reads its user and system time from /proc at the start and
# at the end of 10 s and prints the CPU seconds and their ratio to the 10 s.
#   bench/idle_cpu.sh [build folder]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
zavodo="$build/shell/zavodo"
sim="$build/sim/kdt-sim"
[ -x "$zavodo" ] && [ -x "$sim" ] || { echo "idle_cpu.sh: build zavodo and kdt-sim in $build first" >&2; exit 2; }

work="$(mktemp -d)"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  wait 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

export XDG_CONFIG_HOME="$work/config"
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -p "$XDG_CONFIG_HOME/zavodo" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
printf '[ZAVODO]\nMonitor=0\nSchnittstelle=COM1\n' > "$XDG_CONFIG_HOME/zavodo/ZAVODO.INI"

"$sim" --link "$work/kdt" >/dev/null &
pids+=($!)
for _ in $(seq 100); do [ -e "$work/kdt" ] && break; sleep 0.02; done
export ZAVODO_COM1="$work/kdt"

if command -v Xvfb >/dev/null 2>&1; then
  # A display of its own: Xvfb picks a free number and writes it to the pipe.
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
  pids+=($!)
  for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
  display=":$(head -1 "$work/display")"
  export DISPLAY="$display"
  unset QT_QPA_PLATFORM
  where="Xvfb $display"
else
  export QT_QPA_PLATFORM=offscreen
  where="offscreen Qt"
fi

"$zavodo" >/dev/null 2>&1 &
app=$!
pids+=($app)
sleep 2
ticks() { awk '{print $14 + $15}' "/proc/$app/stat"; }
hz=$(getconf CLK_TCK)
t0=$(ticks)
sleep 10
t1=$(ticks)
cpu=$(awk -v a="$t0" -v b="$t1" -v hz="$hz" 'BEGIN {printf "%.3f", (b - a) / hz}')
ratio=$(awk -v c="$cpu" 'BEGIN {printf "%.4f", c / 10}')
echo "zavodo idle 10 s with the monitor hidden ($where): CPU $cpu s, ratio to 10 s $ratio"
