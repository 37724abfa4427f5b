#!/usr/bin/env bash
# kdt as a whole process, timed from outside by farm-bench:
#  - kdt send and kdt receive of a whole program against kdt-sim --pace (every byte takes its
#    10 bits at 9600 baud), each against the line time of its exchange: STX, the command and
#    ETX with their ACKs (6 bytes), 261 blocks of 32 bytes and a check byte (8613 bytes) and
#    their 261 answers, 8880 bytes x 10 / 9600 = 9.25 s;
#  - kdt info of the worst program of 4096 positions (every track switching at every
#    position: 32768 areas), its process time.
#   bench/kdt_cli.sh [build folder] [transfer runs] [info runs]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-3}"
infoRuns="${3:-30}"
kdt="$build/cli/kdt"
sim="$build/sim/kdt-sim"
[ -x "$kdt" ] && [ -x "$sim" ] || { echo "kdt_cli.sh: no kdt or kdt-sim in $build" >&2; exit 2; }
command -v farm-bench >/dev/null || { echo "kdt_cli.sh: farm-bench is missing" >&2; exit 2; }

work="$(mktemp -d)"
sim_pid=""
cleanup() {
  [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

# The worst program: odd tracks on at the odd positions, even tracks at the even ones.
awk 'BEGIN { print "positions 4096"
             for (t = 1; t <= 16; t++) { line = "track " t
               for (p = 1 + t % 2; p <= 4096; p += 2) line = line " " p
               print line } }' > "$work/worst.txt"
"$kdt" import "$work/worst.txt" -o "$work/worst.KDT"

"$sim" --pace --link "$work/port" > "$work/sim.out" 2>&1 &
sim_pid=$!
for _ in $(seq 50); do [ -e "$work/port" ] && break; sleep 0.1; done

line_time=$(awk 'BEGIN { printf "%.4f", 8880 * 10 / 9600 }')
echo "== kdt send, line time $line_time s"
farm-bench -n "$runs" --warmup 0 --timeout 300 -- "$kdt" send "$work/worst.KDT" --port "$work/port" --quiet
echo "== kdt receive, line time $line_time s"
farm-bench -n "$runs" --warmup 0 --timeout 300 -- "$kdt" receive --port "$work/port" -o "$work/back.KDT" --quiet
"$kdt" diff "$work/port" "$work/worst.KDT" --quiet > /dev/null && echo "(the device holds the program)"
echo "== kdt info of 4096 positions, 32768 areas (goal: under 10 ms of process time)"
farm-bench -n "$infoRuns" -- "$kdt" info "$work/worst.KDT"
