#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image with stb, SDL2_mixer with dr_mp3, Box2D,
# pugixml, SQLite) for WebAssembly, from Debian's own source packages, into a cache folder outside the
# clone keyed by their versions: a second build, or a second clone on the same machine, reuses it.
#
# Prints the cache folder on its last line of stdout; everything else goes to stderr. The folder holds:
#   prefix/        the static libraries, headers and CMake package files
#   em-config      a copy of Debian's emscripten config whose cache may be written to
#   em-cache/      that writable cache (system libraries emscripten builds on demand)
#   env.sh         the environment `make web` sources before calling emcmake
#
# Usage: scripts/build-web-deps.sh [--print-dir]   (--print-dir: only say where the cache is, build nothing)
set -euo pipefail

jobs=${JOBS:-4}
base=${ORVANTA_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/orvanta-web-deps}
here=$(cd "$(dirname "$0")" && pwd)
sources=(libsdl2 libsdl2-image libsdl2-mixer box2d pugixml sqlite3)
say() { echo "build-web-deps: $*" >&2; }

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi

# Debian's emscripten and the tools to unpack and configure the sources.
need=()
for p in emscripten dpkg-dev cmake tcl nodejs; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
        need+=("$p")
    fi
done
updated=0
if [ ${#need[@]} -gt 0 ]; then
    say "installing ${need[*]}"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    updated=1
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}" >&2
fi

# Source lines for the archives apt already takes binaries from.
src_list=/etc/apt/sources.list.d/orvanta-deb-src.sources
if ! apt-cache showsrc --only-source libsdl2 2>/dev/null | grep -q '^Version:'; then
    if [ ! -f "$src_list" ]; then
        say "adding deb-src lines ($src_list)"
        entries=$(grep -h -E '^(URIs|Suites|Components|Signed-By):' /etc/apt/sources.list.d/*.sources 2>/dev/null |
            awk '/^URIs:/ { if (block) print block; block = "Types: deb-src\n" $0; next } { block = block "\n" $0 }
                 END { if (block) print block }' | grep -v -E 'nodesource|google' || true)
        if [ -z "$entries" ] && [ -f /etc/apt/sources.list ]; then
            grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/orvanta-deb-src.list >/dev/null
        else
            printf '%s\n' "$entries" | awk '/^Types:/ && NR > 1 { print "" } { print }' | $sudo tee "$src_list" >/dev/null
        fi
    fi
    if [ "$updated" -eq 0 ]; then
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    fi
fi

# The key: the source versions, the compiler's version and this script, so a change to any rebuilds.
versions=""
for p in "${sources[@]}"; do
    v=$(apt-cache showsrc --only-source "$p" | awk '/^Version:/ { print $2; exit }')
    [ -n "$v" ] || { say "no source package $p in the archive"; exit 1; }
    versions+="$p=$v "
done
emv=$(dpkg-query -W -f='${Version}' emscripten)
key=$(printf '%s emscripten=%s %s' "$versions" "$emv" "$(sha256sum "$0" | cut -c1-16)" | sha256sum | cut -c1-16)
dir="$base/$key"
if [ "${1:-}" = "--print-dir" ]; then
    echo "$dir"
    exit 0
fi
if [ -f "$dir/done" ]; then
    say "reusing $dir"
    echo "$dir"
    exit 0
fi

say "building into $dir ($versions emscripten=$emv)"
start=$(date +%s)
rm -rf "$dir.part"
mkdir -p "$dir.part"
work="$dir.part"
prefix="$work/prefix"

# Emscripten with a cache of its own it may add to: Debian's is read-only and frozen. Its ports fetch from
# the internet, so nothing here asks for one.
cp -a /usr/share/emscripten/cache "$work/em-cache"
# The config names no folder: emscripten empties its cache when the config's text changes, so the text is
# the same while building here and after the move to the final folder (EM_CACHE says where the cache is).
{
    sed 's/^FROZEN_CACHE = True.*/FROZEN_CACHE = False/' /usr/share/emscripten/.emscripten
    echo # the shipped file has no final newline
} >"$work/em-config"
cat >"$work/env.sh" <<EOF
export EM_CONFIG='$dir/em-config'
export EM_CACHE='$dir/em-cache'
export NODE_PATH=/usr/share/nodejs
export ORVANTA_WEB_PREFIX='$dir/prefix'
EOF
# Until the folder is final the build uses its working name.
export EM_CONFIG="$work/em-config"
export EM_CACHE="$work/em-cache"
export NODE_PATH=/usr/share/nodejs

mkdir -p "$work/src"
(cd "$work/src" && for p in "${sources[@]}"; do apt-get source -qq --only-source "$p" >&2 2>&1 | grep -v '^W: Download is performed unsandboxed' >&2 || true; done)
srcdir() { find "$work/src" -maxdepth 1 -mindepth 1 -type d -name "$1-[0-9]*" | head -n1; }

cmake_lib() {
    local name=$1 source=$2
    shift 2
    say "$name: configuring"
    emcmake cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
        -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" >"$work/build-$name.log" 2>&1 ||
        { tail -30 "$work/build-$name.log" >&2; exit 1; }
    say "$name: building"
    cmake --build "$work/build-$name" -j "$jobs" >>"$work/build-$name.log" 2>&1 &&
        cmake --install "$work/build-$name" >>"$work/build-$name.log" 2>&1 ||
        { tail -30 "$work/build-$name.log" >&2; exit 1; }
}

# SDL without threads: a page served without cross-origin isolation has no SharedArrayBuffer.
cmake_lib sdl2 "$(srcdir libsdl2)" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_PTHREADS=OFF \
    -DSDL_THREADS=OFF
cmake_lib sdl2_image "$(srcdir libsdl2-image)" -DSDL2IMAGE_BACKEND_STB=ON -DSDL2IMAGE_VENDORED=OFF \
    -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF -DSDL2IMAGE_AVIF=OFF \
    -DSDL2IMAGE_JXL=OFF -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_XCF=OFF \
    -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF \
    -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_TGA=OFF -DSDL2IMAGE_GIF=OFF -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_lib sdl2_mixer "$(srcdir libsdl2-mixer)" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
    -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
    -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_MP3=ON -DSDL2MIXER_MP3_DRMP3=ON \
    -DSDL2MIXER_MP3_MPG123=OFF -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2_DIR="$prefix/lib/cmake/SDL2"
cmake_lib box2d "$(srcdir box2d)" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
    -DBOX2D_BUILD_DOCS=OFF
cmake_lib pugixml "$(srcdir pugixml)" -DPUGIXML_BUILD_TESTS=OFF

# SQLite's one-file form is generated from its source tree with the host's compiler and Tcl, then
# compiled for the page without threads or extension loading.
say "sqlite: making the amalgamation"
sqlite_src=$(srcdir sqlite3)
mkdir -p "$work/build-sqlite"
(cd "$work/build-sqlite" && "$sqlite_src/configure" --disable-tcl >"$work/build-sqlite.log" 2>&1 &&
    make sqlite3.c >>"$work/build-sqlite.log" 2>&1) || { tail -30 "$work/build-sqlite.log" >&2; exit 1; }
emcc -O2 -DSQLITE_THREADSAFE=0 -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0 \
    -c "$work/build-sqlite/sqlite3.c" -o "$work/build-sqlite/sqlite3.o"
mkdir -p "$prefix/lib" "$prefix/include"
emar rcs "$prefix/lib/libsqlite3.a" "$work/build-sqlite/sqlite3.o"
cp "$work/build-sqlite/sqlite3.h" "$work/build-sqlite/sqlite3ext.h" "$prefix/include/"

rm -rf "$work/src" "$work"/build-*
rm -rf "$dir"
mv "$work" "$dir"
echo "$versions emscripten=$emv" >"$dir/versions"
touch "$dir/done"
say "done in $(($(date +%s) - start)) s"
echo "$dir"
