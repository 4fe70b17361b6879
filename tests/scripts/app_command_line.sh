#!/usr/bin/env bash
# The zembrak command before any window opens: --help (and -h) and --version, a refused option in the GNU
# tools' two lines, and the one line that names the places looked at when no data folder is found.
# Usage: app_command_line.sh BUILD_DIR SOURCE_DIR
set -u
build=$1
source=$(cd "$2" && pwd)
game=$(cd "$build" && pwd)/src/app/zembrak
[ -x "$game" ] || { echo "FAIL: no game at $game"; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/empty"
failed=0

# Runs the game from $work/empty (with ZEMBRAK_DATA=$data_env if set), with no display and no data found beside the build; a game that went
# past its checks would fail on the display or be stopped by the timeout, never pass.
run() {
    status=0
    (cd "$work/empty" && exec timeout 20 env -u DISPLAY -u WAYLAND_DISPLAY -u ZEMBRAK_DATA \
        ${data_env:+ZEMBRAK_DATA="$data_env"} SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$game" "$@") >"$work/stdout" 2>"$work/stderr" || status=$?
}
check() {
    local what=$1 condition=$2
    if ! eval "$condition"; then
        echo "FAIL: $what: $condition (status $status)"
        echo "--- stdout:"; cat "$work/stdout"
        echo "--- stderr:"; cat "$work/stderr"
        failed=1
    fi
}

version=$(sed -n '1s/^zembrak (\([0-9.]*\)).*/\1/p' "$source/packaging/changelog")
run --version
check "--version" '[ $status = 0 ] && [ "$(cat "$work/stdout")" = "zembrak $version" ] && [ ! -s "$work/stderr" ]'

run --help
check "--help" '[ $status = 0 ] && head -n1 "$work/stdout" | grep -qx "Usage: zembrak \[OPTION\]..." && [ ! -s "$work/stderr" ]'
check "--help lists --data" 'grep -q "^      --data DIR " "$work/stdout"'
cp "$work/stdout" "$work/help"
run -h
check "-h is --help" '[ $status = 0 ] && cmp -s "$work/stdout" "$work/help" && [ ! -s "$work/stderr" ]'

for refused in --fullscreeen -x --scale=9 stray; do
    run "$refused"
    check "$refused refused" '[ $status = 2 ] && [ ! -s "$work/stdout" ] && [ "$(wc -l <"$work/stderr")" = 2 ]'
    check "$refused: the fault, then where to look" 'head -n1 "$work/stderr" | grep -q "^zembrak: " &&
        [ "$(tail -n1 "$work/stderr")" = "Try '"'"'zembrak --help'"'"'." ]'
done

run
check "no data anywhere" '[ $status = 255 ] && [ "$(wc -l <"$work/stderr")" = 1 ]'
check "no data names the places" 'grep -qF "zembrak: no data/ folder in $work/empty or $(dirname "$(dirname "$game")")/share/zembrak;" "$work/stderr"'

run --data "$work/nowhere"
check "--data without data" '[ $status = 255 ] && grep -qF "zembrak: no data/ folder in $work/nowhere;" "$work/stderr"'
check "--data without data, one line" '[ "$(wc -l <"$work/stderr")" = 1 ]'
data_env=nowhere2 run
check "ZEMBRAK_DATA without data" '[ $status = 255 ] && grep -qF "no data/ folder in nowhere2;" "$work/stderr"'

[ -z "$(ls -A "$work/empty")" ] || { echo "FAIL: files left behind: $(ls -A "$work/empty")"; failed=1; }
[ "$failed" = 0 ] && echo "PASS: --help, --version, a refused option and missing data"
exit "$failed"
