#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need; skips what is already there.
set -euo pipefail

packages=(
  build-essential cmake pkg-config file
  libsdl2-dev libpng-dev libfreetype-dev libfontconfig-dev libfluidsynth-dev zlib1g-dev
  fonts-ipafont-gothic fonts-dejavu-core fluid-soundfont-gm
)
if [ "${1:-}" = "--tests" ] || [ "${1:-}" = "--bench" ]; then
  packages+=(libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool x11-utils x11-apps python3 openbox time
    libx11-dev libxfixes-dev libxdamage-dev desktop-file-utils appstream groff-base debootstrap lintian)
  # Real sound servers and a real compositor for the desktop tests: PulseAudio and PipeWire with their
  # clients (parec records a sink's monitor) and a session bus of their own, weston nested in X with the
  # title bar and buttons a Wayland window draws itself.
  packages+=(pulseaudio pulseaudio-utils pipewire pipewire-bin pipewire-pulse wireplumber dbus-daemon weston
    libdecor-0-plugin-1-cairo)
  # clang with libFuzzer, for scripts/fuzz.sh
  packages+=(clang-14 libclang-rt-14-dev)
fi

# The browser build and its tests (scripts/web.sh, tests/scripts/web_page.sh): the compiler, Debian's
# source packages of the libraries it builds for the page, node and npm for the test driver, Chromium.
if [ "${1:-}" = "--tests" ] || [ "${1:-}" = "--web" ]; then
  packages+=(emscripten dpkg-dev chromium python3 fonttools)
  # A node of another origin brings its own npm: only a machine with neither takes Debian's.
  command -v node >/dev/null || packages+=(nodejs)
  command -v npm >/dev/null || packages+=(npm)
fi

# The games the desktop bench measures this one beside (bench.sh --desktop).
if [ "${1:-}" = "--bench" ]; then
  packages+=(lbreakout2 tecnoballz)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
