#!/usr/bin/env bash
# make web-test (and make web-bench with --bench): the browser build in headless Chromium (tools/web/web-test.mjs). Installs Debian's
# chromium and npm's puppeteer-core (into tools/web/node_modules) when missing.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-build}

sudo=""
if [ "$(id -u)" -ne 0 ]; then
    sudo="sudo"
fi
need=()
for p in chromium nodejs; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need+=("$p")
done
command -v npm >/dev/null || need+=(npm)
if [ ${#need[@]} -gt 0 ]; then
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${need[@]}"
fi
if [ ! -d "$root/tools/web/node_modules/puppeteer-core" ]; then
    (cd "$root/tools/web" && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund)
fi
if [ "${2:-}" = "--bench" ]; then
    node "$root/bench/web_bench.mjs" "$root/$build"
else
    node "$root/tools/web/web-test.mjs" "$root/$build/web" "$root/$build/web-test"
fi
