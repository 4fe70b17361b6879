# Shared by the scripts that run the programs without a window: the build's programs on SDL's dummy
# drivers and a scratch folder removed at the end. Source it with the script's BUILD_DIR and SOURCE_DIR
# still its arguments; it sets `build`, `source`, `game`, `replay`, `checker` and `work`.
build=$(cd "$1" && pwd)
source=$(cd "$2" && pwd)
game=$build/src/app/zembrak
replay=$build/tools/replay/zembrak-replay
checker=$build/tools/stagecheck/zembrak-stagecheck
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
