#!/usr/bin/env bash
# Builds the Debian package and installs it with apt into a fresh Debian 12 root (debootstrap minbase),
# then there: `zembrak --version`, a zembrak-replay frame of the installed data matching the build's own
# (given --root, and found from / without it), and the game started from / under Xvfb, its window found,
# ended by Escape with status 0.
# Usage: packaging/test-in-fresh-root.sh [BUILD_DIR]   (default: a Release build in build/package)
# Needs root for debootstrap and chroot; skips with a message where it cannot have them.
# DEBIAN_MIRROR overrides the mirror (default http://deb.debian.org/debian).
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
mirror=${DEBIAN_MIRROR:-http://deb.debian.org/debian}

skip() {
    echo "SKIP: the fresh-root package test: $*"
    exit 0
}
[ "$(id -u)" -eq 0 ] || skip "it needs root (debootstrap, chroot); run it as root"
command -v debootstrap >/dev/null || skip "debootstrap is not installed (scripts/install-deps.sh --tests)"
chroot / /bin/true 2>/dev/null || skip "this machine does not allow chroot"

if [ $# -ge 1 ]; then
    build=$(cd "$1" && pwd)
else
    build="$source_dir/build/package"
    cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Release -DZEMBRAK_TESTS=OFF \
        -DZEMBRAK_BENCHMARKS=OFF >/dev/null
    cmake --build "$build" -j "$(nproc)" >/dev/null
fi

work=$(mktemp -d)
root="$work/root"
cleanup() {
    for mount in "$root/proc" "$root/dev/pts"; do
        mountpoint -q "$mount" 2>/dev/null && umount -l "$mount"
    done
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*"
    exit 1
}
started=$SECONDS
lap() {
    echo "  $1: $((SECONDS - lap_start)) s"
    lap_start=$SECONDS
}
lap_start=$SECONDS

# The package, and its dependencies: exactly the libraries the programs link and the fonts (the window's
# text, and the lettering of the pictures drawn for the player's keys). zlib packs the links that hold a
# stage, a set or a run.
(cd "$build" && cpack -G DEB -B "$work/package" >"$work/cpack.log" 2>&1) || { cat "$work/cpack.log"; fail "cpack"; }
deb=$(ls "$work"/package/zembrak_*.deb)
echo "Package $(basename "$deb"):"
dpkg-deb -c "$deb" | awk '{print "  " $6}' | grep -v '/$'
depends=$(dpkg-deb -f "$deb" Depends | tr ',' '\n' | sed 's/^ *//; s/ .*//' | LC_ALL=C sort | tr '\n' ' ')
wanted="fonts-dejavu-core fonts-ipafont-gothic libc6 libfluidsynth3 libfontconfig1 libfreetype6 libgcc-s1 libpng16-16 \
libsdl2-2.0-0 libstdc++6 zlib1g "
[ "$depends" = "$wanted" ] || fail "the package depends on '$depends', expected '$wanted'"
# The listing is read whole first: grep -q stops at its match, and the listing cut short would fail the
# pipe.
listing=$(dpkg-deb -c "$deb")
grep -q ' \./usr/share/doc/zembrak/making-stages\.md$' <<<"$listing" ||
    fail "the package holds no stage makers' guide (usr/share/doc/zembrak/making-stages.md)"
lap "package built"

# The display server and the key presser come in with the base system: debootstrap takes hardly longer
# for them, and a second apt run afterwards would.
debootstrap --variant=minbase --include=xvfb,xauth,xdotool bookworm "$root" "$mirror" >"$work/debootstrap.log" 2>&1 ||
    { tail -20 "$work/debootstrap.log"; fail "debootstrap from $mirror"; }
lap "debootstrap"

mount -t proc proc "$root/proc" || skip "cannot mount /proc in the fresh root"
cp "$deb" "$root/tmp/"
# Debian's own PATH for users, which holds /usr/games, where the programs are.
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games HOME=/root "$@"; }
# The root is thrown away afterwards, so dpkg need not sync every file it writes.
in_root sh -c "apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
    --no-install-recommends -o Dpkg::Options::=--force-unsafe-io /tmp/$(basename "$deb")" \
    >"$work/apt.log" 2>&1 || { tail -20 "$work/apt.log"; fail "apt-get install of the package"; }
lap "apt-get install"

version=$(sed -n '1s/^zembrak (\([0-9.]*\)).*/\1/p' "$source_dir/packaging/changelog")
[ "$(in_root zembrak --version)" = "zembrak $version" ] || fail "zembrak --version: $(in_root zembrak --version)"

# Stage 1 started and its ball launched, replayed on the installed data and on the source's: the same
# frame and the same states, byte for byte.
printf '1 A\n3 -\n5 A\n7 -\n20 A\n22 -\n' >"$root/tmp/start.in"
replay_args=(--seed 7 --frames 40 --input /tmp/start.in --shot 30:/tmp/frame30.png --dump /tmp/dump.jsonl)
in_root sh -c 'cd / && exec zembrak-replay --root /usr/share/zembrak "$@"' sh "${replay_args[@]}" ||
    fail "zembrak-replay in the fresh root"
mkdir "$work/host"
cp "$root/tmp/start.in" "$work/host/"
(cd "$work/host" && "$build/tools/replay/zembrak-replay" --root "$source_dir" \
    "${replay_args[@]//\/tmp\//$work/host/}") || fail "zembrak-replay in the build"
cmp "$root/tmp/frame30.png" "$work/host/frame30.png" || fail "frame 30 differs from the build's"
cmp "$root/tmp/dump.jsonl" "$work/host/dump.jsonl" || fail "the frames' states differ from the build's"
[ "$(wc -l <"$root/tmp/dump.jsonl")" -eq 40 ] || fail "the dump holds $(wc -l <"$root/tmp/dump.jsonl") frames"
# As README and --help show it: from /, without --root, the replay finds the installed data itself.
in_root sh -c 'cd / && exec zembrak-replay "$@"' sh --seed 7 --frames 40 --input /tmp/start.in \
    --shot 30:/tmp/found30.png --dump /tmp/found.jsonl || fail "zembrak-replay from / without --root"
cmp "$root/tmp/found30.png" "$work/host/frame30.png" || fail "frame 30 from / without --root differs"
cmp "$root/tmp/found.jsonl" "$work/host/dump.jsonl" || fail "the states from / without --root differ"

# The game as a player starts it: from /, in a window on a display, ended by Escape; this root has no
# sound card, so the game names that and plays on.
cat >"$root/tmp/window.sh" <<'SCRIPT'
set -u
mkdir -p -m 700 /tmp/xdg
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>/tmp/display 2>/dev/null &
xvfb=$!
for _ in $(seq 100); do [ -s /tmp/display ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 /tmp/display)" XDG_RUNTIME_DIR=/tmp/xdg
(cd / && exec zembrak) 2>/tmp/game.err &
game=$!
status=1
if wid=$(timeout 30 xdotool search --sync --name '^Zembrak$' | head -n1) && [ -n "$wid" ]; then
    echo "window $wid: $(xdotool getwindowname "$wid"), $(xdotool getwindowgeometry "$wid" | grep Geometry)"
    # Held until the game has ended: a key pressed and let go between two frames is never seen.
    xdotool keydown Escape
    for _ in $(seq 200); do kill -0 $game 2>/dev/null || break; sleep 0.1; done
    xdotool keyup Escape
    if kill -0 $game 2>/dev/null; then
        echo "the game still runs 20 s after Escape"
        kill -9 $game
    fi
    wait $game
    status=$?
    echo "exit status $status"
else
    echo "no window named Zembrak within 30 s"
    kill -9 $game 2>/dev/null
fi
kill $xvfb
[ -s /tmp/game.err ] && { echo "the game's stderr:"; cat /tmp/game.err; }
# No General MIDI set is installed here: the tunes must play on the soundfont the package ships.
if grep -q soundfont /tmp/game.err; then
    echo "the shipped soundfont did not load"
    status=1
fi
exit $status
SCRIPT
in_root bash /tmp/window.sh || fail "the game from / under Xvfb"
lap "checks in the root"
echo "PASS: the package installs and runs in a fresh Debian 12 root ($((SECONDS - started)) s)"
