#!/usr/bin/env bash
# Builds the browser version into build/web/: the page, orvanta.js/.wasm, the installed assets packed in
# orvanta.data, the manifest, the icons and the service worker. The assets and icons come from the desktop
# build (BUILD, made first by `make web`); the libraries from scripts/build-web-deps.sh's cache.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-build}
jobs=${JOBS:-4}
out="$root/$build/web"
work="$root/$build/web-cmake"
stage="$root/$build/web-assets"
say() { echo "build-web: $*" >&2; }

deps=$("$root/scripts/build-web-deps.sh" | tail -n1)
# shellcheck disable=SC1091
. "$deps/env.sh"

# What an install carries, and nothing else: the review sheets and the build's stamps stay behind.
rm -rf "$stage"
mkdir -p "$stage"
(cd "$root/$build/assets" && find . -mindepth 1 -maxdepth 1 ! -name contact ! -name .generated ! -name .content \
    -exec cp -a {} "$stage/" \;)

# The stamp changes only when the assets do, so an unchanged tree does not pack them again.
digest=$(cd "$stage" && find . -type f -printf '%P %s %T@\n' | sort | sha256sum | cut -c1-16)
if [ "$(cat "$stage.stamp" 2>/dev/null)" != "$digest" ]; then
    echo "$digest" >"$stage.stamp"
fi

if [ ! -f "$work/build.ninja" ]; then
    emcmake cmake -S "$root" -B "$work" -G Ninja -DCMAKE_BUILD_TYPE=Release -DORVANTA_WEB_PREFIX="$ORVANTA_WEB_PREFIX" \
        -DORVANTA_WEB_ASSETS="$stage" >&2
fi
cmake --build "$work" -j "$jobs" >&2

rm -rf "$out"
mkdir -p "$out/icons"
cp "$work/page/orvanta.js" "$work/page/orvanta.wasm" "$work/page/orvanta.data" "$out/"
cp "$root"/hosts/web/page/* "$out/"
for size in 192 512; do
    icon="$root/$build/desktop/icons/hicolor/${size}x${size}/apps/com.kestrova.orvanta.png"
    [ -f "$icon" ] || icon="$root/$build/desktop/icons/hicolor/512x512/apps/com.kestrova.orvanta.png"
    cp "$icon" "$out/icons/icon-$size.png"
done
# The service worker's cache is named after what it serves, so a new build replaces the old one offline.
version=$(cat "$out/orvanta.js" "$out/orvanta.wasm" "$out/orvanta.data" "$out/index.html" "$out/page.js" |
    sha256sum | cut -c1-12)
sed -i "s/@VERSION@/$version/" "$out/sw.js"
say "built $out (wasm $(stat -c %s "$out/orvanta.wasm") bytes, data $(stat -c %s "$out/orvanta.data") bytes)"
