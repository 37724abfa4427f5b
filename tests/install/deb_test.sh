#!/usr/bin/env bash
# Makes the Debian package of the build (cpack) and checks it: the files at their Debian
# places, the dependencies computed from the programs' libraries, and no lintian errors.
# Arguments: build folder.
set -euo pipefail
build="$1"
for tool in cpack dpkg-deb dpkg-shlibdeps lintian; do
  command -v "$tool" >/dev/null || { echo "missing tool: $tool (scripts/setup installs it)"; exit 1; }
done
fail=0
bad() { echo "FAIL: $*"; fail=1; }

out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT
(cd "$build" && cpack -G DEB -B "$out" >"$out/cpack.log") || { cat "$out/cpack.log"; exit 1; }
deb="$(ls "$out"/zavodo_*_*.deb)"

files="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/zavodo ./usr/bin/kdt-sim ./usr/share/zavodo/help/kdt_eng.html \
    ./usr/share/applications/io.github.zavodo.zavodo.desktop ./usr/share/mime/packages/zavodo.xml \
    ./usr/share/metainfo/io.github.zavodo.zavodo.metainfo.xml ./usr/share/icons/hicolor/48x48/apps/zavodo.png \
    ./usr/share/man/man1/zavodo.1.gz ./usr/share/doc/zavodo/copyright ./usr/share/doc/zavodo/changelog.gz; do
  grep -qx "$f" <<<"$files" || bad "not in the package: $f"
done
if [ -x "$build/cli/kdt" ]; then grep -qx ./usr/bin/kdt <<<"$files" || bad "not in the package: kdt"; fi
owners="$(dpkg-deb -c "$deb" | awk '{print $2}' | sort -u)"
[ "$owners" = root/root ] || bad "files not owned by root: $owners"

depends="$(dpkg-deb -f "$deb" Depends)"
for lib in libqt6widgets6 libqt6gui6 libqt6core6 libc6 libstdc++6 qt6-qpa-plugins; do
  grep -q "\b$lib\b" <<<"$depends" || bad "Depends lacks $lib: $depends"
done

lintian --tag-display-limit 0 "$deb" >"$out/lintian.log" 2>&1 || true
if grep -q '^E:' "$out/lintian.log"; then
  cat "$out/lintian.log"
  bad "lintian errors"
fi
if [ "$fail" = 0 ]; then echo "package $(basename "$deb") checked"; fi
exit "$fail"
