#!/usr/bin/env bash
# `cmake --install` lays out the game and its tools in games/ (Debian's policy for games), its data,
# desktop entry, icons, metainfo, manual pages, changelog and copyright under the GNU directories; the
# desktop files pass their validators, the copyright file reads as DEP-5, every program has a manual page
# that tells each of its options; the installed programs find their data from any directory; and lintian
# finds no error and no warning in the Debian package.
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

expected="games/zembrak
games/zembrak-replay
games/zembrak-stagecheck
share/applications/zembrak.desktop
share/doc/zembrak/changelog.gz
share/doc/zembrak/copyright
share/doc/zembrak/making-stages.md
share/doc/zembrak/soundfont-copyright
share/icons/hicolor/128x128/apps/zembrak.png
share/icons/hicolor/16x16/apps/zembrak.png
share/icons/hicolor/256x256/apps/zembrak.png
share/icons/hicolor/32x32/apps/zembrak.png
share/icons/hicolor/48x48/apps/zembrak.png
share/icons/hicolor/64x64/apps/zembrak.png
share/man/man6/zembrak-replay.6.gz
share/man/man6/zembrak-stagecheck.6.gz
share/man/man6/zembrak.6.gz
share/metainfo/zembrak.metainfo.xml"
actual=$(cd "$prefix" && find . -type f -not -path './share/zembrak/data/*' -not -path './share/zembrak/sets/*' |
    sed 's|^\./||' | LC_ALL=C sort)
[ "$actual" = "$expected" ] || fail "installed files differ:$(diff <(echo "$expected") <(echo "$actual") | sed 's/^/ /')"
diff -r "$source/data" "$prefix/share/zembrak/data" >/dev/null || fail "share/zembrak/data differs from data/"
diff -r "$source/sets" "$prefix/share/zembrak/sets" >/dev/null || fail "share/zembrak/sets differs from sets/"
for size in 16 32 48 64 128 256; do
    cmp -s "$source/packaging/icons/zembrak-$size.png" "$prefix/share/icons/hicolor/${size}x$size/apps/zembrak.png" ||
        fail "the ${size}px icon is not packaging/icons/zembrak-$size.png"
done

# The version a player sees in --version, the metainfo's newest release and the manual pages are the
# changelog's newest entry, the one installed.
version=$(sed -n '1s/^zembrak (\([0-9.]*\)).*/\1/p' "$source/packaging/changelog")
[ -n "$version" ] || fail "packaging/changelog does not start with an entry 'zembrak (X.Y.Z) ...'"
[ "$("$prefix/games/zembrak" --version)" = "zembrak $version" ] || fail "--version: $("$prefix/games/zembrak" --version)"
grep -q "<release version=\"$version\"" "$prefix/share/metainfo/zembrak.metainfo.xml" ||
    fail "the metainfo's releases do not name $version"
zcat "$prefix/share/doc/zembrak/changelog.gz" | cmp -s - "$source/packaging/changelog" ||
    fail "changelog.gz is not packaging/changelog"
cmp -s "$source/docs/making-stages.md" "$prefix/share/doc/zembrak/making-stages.md" ||
    fail "share/doc/zembrak/making-stages.md is not docs/making-stages.md"
python3 "$source/tests/scripts/lib/dep5_check.py" "$prefix/share/doc/zembrak/copyright" "$source" ||
    fail "the copyright file is no DEP-5 file covering this tree"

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
# Every installed program has its manual page, naming this version, free of groff's warnings, and telling
# every option its --help lists.
for program in "$prefix"/games/*; do
    name=$(basename "$program")
    page="$prefix/share/man/man6/$name.6.gz"
    [ -f "$page" ] || { fail "$name has no manual page"; continue; }
    title=$(echo "$name" | tr 'a-z-' 'A-Z_' | sed 's/_/\\\\-/g')
    zcat "$page" | grep -q "^\.TH $title 6 [0-9-]* \"Zembrak $version\"" ||
        fail "the manual page of $name does not name version $version"
    for option in $("$program" --help | grep -o '^  \(-[a-z], \)\? *--[a-z-]*' | grep -o -- '--[a-z-]*'); do
        zcat "$page" | sed 's/\\-/-/g' | grep -Eq -- "^\.B[IR]? (.* )?$option\b" ||
            fail "the manual page of $name does not tell $option"
    done
    if command -v groff >/dev/null; then
        warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
        [ -z "$warnings" ] || fail "the manual page of $name has warnings: $warnings"
    fi
done

# Started from / with no display, the installed game gets past its data (found beside the program) and
# stops at the display instead.
(cd / && exec timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ZEMBRAK_DATA \
    XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy "$prefix/games/zembrak") 2>"$work/stderr"
status=$?
[ "$status" -eq 255 ] && grep -q "^zembrak: no display" "$work/stderr" ||
    fail "the installed game started from / ended with $status: $(cat "$work/stderr")"

# So does the installed set, found by its name beside the installed data.
(cd / && exec timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u ZEMBRAK_DATA \
    XDG_RUNTIME_DIR="$work" SDL_AUDIODRIVER=dummy "$prefix/games/zembrak" --stages masonry) 2>"$work/stderr"
status=$?
[ "$status" -eq 255 ] && grep -q "^zembrak: no display" "$work/stderr" ||
    fail "the installed game with --stages masonry ended with $status: $(cat "$work/stderr")"

# The tools, started from / too, find the installed data as the game does: a replay of the title, and a
# shipped stage played by the checker.
(cd / && exec env -u ZEMBRAK_DATA SDL_AUDIODRIVER=dummy "$prefix/games/zembrak-replay" --frames 2 \
    --dump "$work/title.jsonl") 2>"$work/stderr" && [ "$(wc -l <"$work/title.jsonl")" = 2 ] ||
    fail "the installed zembrak-replay started from /: $(cat "$work/stderr")"
(cd / && exec env -u ZEMBRAK_DATA "$prefix/games/zembrak-stagecheck" --seeds 1 \
    "$prefix/share/zembrak/data/stage1.txt") >"$work/stdout" 2>&1 ||
    fail "the installed zembrak-stagecheck started from /: $(cat "$work/stdout")"

# The Debian package of this build: no error and no warning from lintian, which ships no override.
if command -v lintian >/dev/null; then
    (cd "$build" && cpack -G DEB -B "$work/package") >"$work/cpack.log" 2>&1 || fail "cpack: $(tail -5 "$work/cpack.log")"
    deb=$(ls "$work"/package/zembrak_*.deb)
    dpkg-deb -c "$deb" | grep -q "usr/share/lintian/overrides" && fail "the package ships lintian overrides"
    lintian --fail-on error,warning "$deb" >"$work/lintian" 2>&1 || fail "lintian on the package: $(cat "$work/lintian")"
    grep -E '^[EW]: ' "$work/lintian" && fail "lintian reports errors or warnings"
else
    echo "SKIP: lintian is not installed"
fi

[ "$failed" -eq 0 ] && echo "PASS: installed layout, validators, copyright, manual pages, data found from /, lintian"
exit "$failed"
