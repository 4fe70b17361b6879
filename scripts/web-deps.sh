#!/usr/bin/env bash
# Builds SDL2, zlib, libpng and FreeType for the browser from Debian's own source packages, into a cache
# outside the tree keyed by their versions and the compiler's, and prints the prefix they were installed in.
# A prefix already built for the same versions is used as it is.
set -euo pipefail

cache_root="${ZEMBRAK_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/zembrak-web}"
jobs="$(nproc)"
# The browser builds of the very versions the desktop build links, so both draw from the same code.
sources=(libsdl2-dev zlib1g-dev libpng-dev libfreetype-dev)

source_of() { dpkg-query -W -f='${source:Package}=${source:Version}' "$1"; }
key="emscripten-$(dpkg-query -W -f='${Version}' emscripten)"
for p in "${sources[@]}"; do
  key+="_$(source_of "$p")"
done
key="${key//[:~+=]/-}"
prefix="$cache_root/$key"
mkdir -p "$cache_root"
# One build at a time: tests run side by side may each ask for the libraries.
exec 9>"$cache_root/.lock"
flock 9
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

log="$cache_root/$key.log"
work="$(mktemp -d "$cache_root/build.XXXXXX")"
trap 'rm -rf "$work"' EXIT
echo "zembrak: building the browser's libraries into $prefix (log: $log)" >&2
exec 3>&2 2>"$log"
set -x

# A private list of Debian's source packages, made from the machine's own apt sources, so that the
# machine's apt setup is left as it was.
apt_dir="$cache_root/apt"
mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/archives/partial"
for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
  [ -f "$f" ] && sed -n 's/^deb \(.*\)/deb-src \1/p' "$f" >>"$apt_dir/sources.list.d/src.list.new"
done
for f in /etc/apt/sources.list.d/*.sources; do
  [ -f "$f" ] && sed 's/^Types:.*/Types: deb-src/' "$f" >"$apt_dir/sources.list.d/$(basename "$f")"
done
touch "$apt_dir/sources.list.d/src.list.new"
mv "$apt_dir/sources.list.d/src.list.new" "$apt_dir/sources.list.d/src.list"
apt_opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache::Archives=$apt_dir/archives"
  -o "APT::Sandbox::User=root")
apt-get "${apt_opts[@]}" update >&2

cd "$work"
# The machine's own version where the archive still has it; else the archive's newest of the same upstream
# release (a security update that moved on), which the cache stays keyed to the machine's version for.
for p in "${sources[@]}"; do
  wanted="$(source_of "$p")"
  if ! apt-get "${apt_opts[@]}" source --only-source "$wanted" >&2; then
    apt-get "${apt_opts[@]}" source --only-source "${wanted%%=*}" >&2
    upstream="${wanted#*=}"
    upstream="${upstream#*:}"
    upstream="${upstream%-*}"
    ls -d "${wanted%%=*}-${upstream%%+*}"*/ >&2 || {
      echo "zembrak: the archive no longer has ${wanted%%=*} $upstream" >&3
      exit 1
    }
  fi
done

export NODE_PATH=/usr/share/nodejs
rm -rf "$prefix"
mkdir -p "$prefix"
flags="-O2"

(cd zlib-*/ && CFLAGS="$flags" emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$jobs" install) >&2

emcmake cmake -S libpng1.6-*/ -B png -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_PREFIX_PATH="$prefix" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DPNG_TOOLS=OFF \
  -DZLIB_ROOT="$prefix" -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" >&2
cmake --build png -j"$jobs" --target install >&2

emcmake cmake -S freetype-*/ -B freetype -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON -DFT_DISABLE_PNG=ON \
  -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" >&2
cmake --build freetype -j"$jobs" --target install >&2

emcmake cmake -S libsdl2-*/ -B sdl -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL_THREADS=OFF >&2
cmake --build sdl -j"$jobs" --target install >&2

# FluidSynth's headers only, for the audio core's declarations: the browser has no FluidSynth library to
# open, so tunes go through the page's own synthesizer.
mkdir -p "$prefix/include/fluidsynth-api"
cp -r /usr/include/fluidsynth.h /usr/include/fluidsynth "$prefix/include/fluidsynth-api/"

touch "$prefix/.complete"
set +x
exec 2>&3
echo "$prefix"
