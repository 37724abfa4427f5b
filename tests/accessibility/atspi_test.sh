#!/usr/bin/env bash
# ZAVODO on a private X display and a private session bus with the accessibility bus: its
# tree as a screen reader sees it (atspi_tree.py). Arguments: build folder.
# Exit 77 (skipped) where Xvfb, dbus-run-session, at-spi2-core or pyatspi is missing.
set -euo pipefail
build="$1"
here="$(cd "$(dirname "$0")" && pwd)"
launcher=/usr/libexec/at-spi-bus-launcher
if ! command -v xvfb-run >/dev/null || ! command -v dbus-run-session >/dev/null || [ ! -x "$launcher" ] ||
   ! /usr/bin/python3 -c 'import pyatspi' 2>/dev/null; then
  echo "Xvfb, dbus-run-session, at-spi2-core or python3-pyatspi is not installed"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/config" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/session.sh" <<INNER
set -u
"$launcher" --launch-immediately >/dev/null 2>&1 &
sleep 0.5
QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 XDG_CONFIG_HOME="$work/config" \
  XDG_RUNTIME_DIR="$work/runtime" ZAVODO_COM1="$work/no-such-port" "$build/shell/zavodo" >"$work/zavodo.log" 2>&1 &
app=\$!
# Without a port: the hint, then the port dialog, both answered.
for _ in \$(seq 100); do xdotool search --name '^TIP$' >/dev/null 2>&1 && break; sleep 0.1; done
xdotool key Return; sleep 0.5; xdotool key Escape; sleep 0.5
/usr/bin/python3 "$here/atspi_tree.py"
rc=\$?
kill \$app 2>/dev/null
exit \$rc
INNER
env -u DBUS_SESSION_BUS_ADDRESS timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" \
  dbus-run-session -- bash "$work/session.sh" 2>"$work/errors.log" || { rc=$?; cat "$work/zavodo.log"; exit $rc; }
