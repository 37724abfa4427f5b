#!/usr/bin/env bash
# Installs the build into a staging root with DESTDIR and checks the installed tree: every
# file in its place, the desktop entry, metainfo and file type valid, the file type known by
# a program file's name and by its contents, manual pages that format without warnings, the
# installed programs answering --version, and the manual found from a moved tree.
# Arguments: build folder, source folder.
set -euo pipefail
build="$1"
source="$2"
for tool in desktop-file-validate appstreamcli update-mime-database gio groff; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/setup installs it)"; exit 1; }
done
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail=0
bad() { echo "FAIL: $*"; fail=1; }

prefix="/opt/zavodo-test"
DESTDIR="$work/stage" cmake --install "$build" --prefix "$prefix" >"$work/install.log"
root="$work/stage$prefix"

expected=(bin/zavodo bin/kdt-sim
  share/zavodo/help/kdt_eng.html share/zavodo/help/search.html
  share/applications/io.github.zavodo.zavodo.desktop
  share/metainfo/io.github.zavodo.zavodo.metainfo.xml
  share/mime/packages/zavodo.xml
  share/icons/hicolor/scalable/apps/zavodo.svg
  share/man/man1/zavodo.1.gz share/man/man1/kdt-sim.1.gz
  share/doc/zavodo/copyright share/doc/zavodo/changelog.gz)
for size in 16 22 24 32 48 64 128 256; do expected+=("share/icons/hicolor/${size}x${size}/apps/zavodo.png"); done
if [ -x "$build/cli/kdt" ]; then expected+=(bin/kdt bin/kdt-render share/man/man1/kdt.1.gz share/man/man1/kdt-render.1.gz); fi
for f in "${expected[@]}"; do [ -f "$root/$f" ] || bad "not installed: $f"; done
for f in bin/zavodo bin/kdt-sim; do [ -x "$root/$f" ] || bad "not executable: $f"; done
# Nothing lands outside the prefix.
outside="$(cd "$work/stage" && find . -type f ! -path ".$prefix/*")"
[ -z "$outside" ] || bad "installed outside the prefix: $outside"
# Every picture the manual shows is installed with it.
for img in $(grep -o 'src="images/[^"]*"' "$source/help/kdt_eng.html" | sed 's/src="//; s/"$//' | sort -u); do
  [ -f "$root/share/zavodo/help/$img" ] || bad "manual picture not installed: $img"
done
# PNG icons have the size their folder names.
for size in 16 22 24 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x${size}/apps/zavodo.png"
  [ -f "$icon" ] || continue
  dims="$(od -An -tu4 --endian=big -j16 -N8 "$icon" | tr -s ' ')"
  [ "$dims" = " $size $size" ] || bad "icon of ${size}x${size} is$dims"
done

desktop="$root/share/applications/io.github.zavodo.zavodo.desktop"
metainfo="$root/share/metainfo/io.github.zavodo.zavodo.metainfo.xml"
desktop-file-validate "$desktop" || bad "desktop entry"
appstreamcli validate --no-net --pedantic "$metainfo" >"$work/appstream.log" 2>&1 \
  || { cat "$work/appstream.log"; bad "metainfo"; }
grep -q '<launchable type="desktop-id">io.github.zavodo.zavodo.desktop</launchable>' "$metainfo" \
  || bad "metainfo names another desktop entry"
grep -q '^MimeType=application/x-zavodo-program;$' "$desktop" || bad "desktop entry does not open program files"
grep -q '^Exec=zavodo %f$' "$desktop" || bad "desktop entry does not pass the file"

# The file type: by name (both cases) and by the magic of a program file under another name.
mkdir -p "$work/data/mime/packages"
cp "$root/share/mime/packages/zavodo.xml" "$work/data/mime/packages/"
update-mime-database "$work/data/mime" 2>/dev/null
cp "$source/tests/data/sample.KDT" "$work/a.KDT"
cp "$source/tests/data/sample.KDT" "$work/program.bin"
printf 'ZAVODO1\0' >"$work/old.dat"
printf 'not a program' >"$work/b.kdt"
printf 'ORNAKDT2\0' >"$work/other.bin"
printf 'ZAVODO12\0' >"$work/longer.bin"
type_of() {
  XDG_DATA_HOME="$work/data" XDG_DATA_DIRS=/usr/share gio info -a standard::content-type "$1" \
    | sed -n 's/.*standard::content-type: //p'
}
for f in a.KDT b.kdt program.bin old.dat; do
  [ "$(type_of "$work/$f")" = application/x-zavodo-program ] || bad "file type of $f: $(type_of "$work/$f")"
done
for f in other.bin longer.bin; do
  [ "$(type_of "$work/$f")" != application/x-zavodo-program ] || bad "$f taken for a program file"
done

for page in "$root"/share/man/man1/*.1.gz; do
  warnings="$(zcat "$page" | groff -man -ww -z 2>&1)"
  [ -z "$warnings" ] || bad "manual page $(basename "$page"): $warnings"
done

# The installed programs run; the manual is found beside them, also after the tree moved.
version="$("$root/bin/zavodo" --version)" || bad "zavodo --version failed"
[ "$version" = "ZAVODO Version 1.2" ] || bad "zavodo --version: $version"
if [ -x "$root/bin/kdt" ]; then "$root/bin/kdt" --version >/dev/null || bad "kdt --version failed"; fi
"$root/bin/kdt-sim" --help >/dev/null || bad "kdt-sim --help failed"
manual_line() { env -u ZAVODO_HELP_DIR "$1" --help | sed -n 's/^The manual: //p'; }
[ "$(manual_line "$root/bin/zavodo")" = "$root/share/zavodo/help/kdt_eng.html" ] \
  || bad "installed zavodo does not find its manual: $(manual_line "$root/bin/zavodo")"
mv "$root" "$work/moved"
[ "$(manual_line "$work/moved/bin/zavodo")" = "$work/moved/share/zavodo/help/kdt_eng.html" ] \
  || bad "moved zavodo does not find its manual: $(manual_line "$work/moved/bin/zavodo")"
# Without its manual an installed program looks nowhere else (no build machine's source tree).
rm -r "$work/moved/share/zavodo/help"
looked="$(env -u ZAVODO_HELP_DIR "$work/moved/bin/zavodo" --help | sed -n '/^The manual was not found/,$p' | tail -n +2)"
[ "$looked" = "$work/moved/share/zavodo/help/kdt_eng.html" ] \
  || bad "zavodo without its manual looks elsewhere: $looked"

if [ "$fail" = 0 ]; then echo "installed tree checked"; fi
exit "$fail"
