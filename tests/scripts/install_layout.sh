#!/usr/bin/env bash
# `cmake --install` lays out the game, its tools, its data, desktop entry, icons, metainfo and manual page
# under the GNU directories; the desktop files pass their validators; the installed game finds its data
# from any directory.
# Usage: install_layout.sh BUILD_DIR SOURCE_DIR
set -u
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

prefix="$work/prefix"
cmake --install "$build" --prefix "$prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; exit 1; }

expected="bin/zembrak
bin/zembrak-replay
bin/zembrak-stagecheck
share/applications/zembrak.desktop
share/doc/zembrak/soundfont-copyright
share/icons/hicolor/128x128/apps/zembrak.png
share/icons/hicolor/16x16/apps/zembrak.png
share/icons/hicolor/256x256/apps/zembrak.png
share/icons/hicolor/32x32/apps/zembrak.png
share/icons/hicolor/48x48/apps/zembrak.png
share/icons/hicolor/64x64/apps/zembrak.png
share/man/man6/zembrak.6.gz
share/metainfo/zembrak.metainfo.xml"
actual=$(cd "$prefix" && find . -type f -not -path './share/zembrak/data/*' | sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ:$(diff <(echo "$expected") <(echo "$actual") | sed 's/^/ /')"
diff -r "$source/data" "$prefix/share/zembrak/data" >/dev/null || fail "share/zembrak/data differs from data/"
for size in 16 32 48 64 128 256; do
    cmp -s "$source/packaging/icons/zembrak-$size.png" "$prefix/share/icons/hicolor/${size}x$size/apps/zembrak.png" ||
        fail "the ${size}px icon is not packaging/icons/zembrak-$size.png"
done

# The version a player sees in --version, the metainfo's newest release and the manual page agree.
version=$(sed -n 's/^project(Zembrak VERSION \([0-9.]*\).*/\1/p' "$source/CMakeLists.txt")
[ "$("$prefix/bin/zembrak" --version)" = "zembrak $version" ] || fail "--version: $("$prefix/bin/zembrak" --version)"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/zembrak.metainfo.xml" ||
    fail "the metainfo's releases do not name $version"
zcat "$prefix/share/man/man6/zembrak.6.gz" | grep -q "^\.TH ZEMBRAK 6 [0-9-]* \"Zembrak $version\"" ||
    fail "the manual page does not name version $version"

# The validators, where this machine has them (scripts/install-deps.sh --tests installs them).
if command -v desktop-file-validate >/dev/null; then
    desktop-file-validate "$prefix/share/applications/zembrak.desktop" || fail "desktop-file-validate"
else
    echo "SKIP: desktop-file-validate is not installed"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net "$prefix/share/metainfo/zembrak.metainfo.xml" >"$work/appstream" 2>&1 ||
        fail "appstreamcli validate: $(cat "$work/appstream")"
else
    echo "SKIP: appstreamcli is not installed"
fi
# Every option --help lists is told in the manual page.
for option in $("$prefix/bin/zembrak" --help | grep -o '^  \(-[a-z], \)\? *--[a-z-]*' | grep -o -- '--[a-z-]*'); do
    zcat "$prefix/share/man/man6/zembrak.6.gz" | sed 's/\\-/-/g' | grep -q -- "^\.B[I]* $option\b" ||
        fail "the manual page does not tell $option"
done
if command -v groff >/dev/null; then
    warnings=$(zcat "$prefix/share/man/man6/zembrak.6.gz" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "the manual page has warnings: $warnings"
fi

# Started from / with no display, the installed game gets past its data (found beside the program) and
# stops at the display instead.
(cd / && exec timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ZEMBRAK_DATA \
    XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy "$prefix/bin/zembrak") 2>"$work/stderr"
status=$?
[ "$status" -eq 255 ] && grep -q "^zembrak: no display" "$work/stderr" ||
    fail "the installed game started from / ended with $status: $(cat "$work/stderr")"

[ "$failed" -eq 0 ] && echo "PASS: installed layout, validators, and data found from /"
exit "$failed"
