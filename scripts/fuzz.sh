#!/usr/bin/env bash
# Runs every libFuzzer target of build-fuzz/fuzz for FUZZ_SECONDS each, FUZZ_JOBS at a time, from seed
# corpora made of the shipped content (the asset tree of the normal build) and fuzz/seeds/. Crashes land in
# build-fuzz/crashes/TARGET/; the table at the end gives inputs tried and crashes per target.
set -uo pipefail
cd "$(dirname "$0")/.."

FUZZ_BUILD=${FUZZ_BUILD:-build-fuzz}
ASSETS=${ASSETS:-build/assets}
FUZZ_SECONDS=${FUZZ_SECONDS:-60}
FUZZ_JOBS=${FUZZ_JOBS:-4}
TARGETS=${FUZZ_TARGETS:-$(ls "$FUZZ_BUILD"/fuzz/ 2>/dev/null | grep '^fuzz_' | sed 's/^fuzz_//')}

seed() {
    local target=$1 corpus=$2
    case $target in
    plist) find "$ASSETS" -name '*.plist' -exec cp {} "$corpus"/ \; ;;
    level) cp "$ASSETS"/Common/Galaxia*.plist "$corpus"/ ;;
    catalogue) cp "$ASSETS"/Common/{galaxias,economy,tiritos}.plist "$corpus"/ ;;
    font) find "$ASSETS" -name '*.fnt' -exec cp {} "$corpus"/ \; ;;
    sheet) grep -rl '<key>frames</key>' "$ASSETS" --include='*.plist' | while read -r f; do
        cp "$f" "$corpus/$(echo "$f" | tr '/' '_')"
    done ;;
    # The shipped pictures small enough to be read whole, and the headers in fuzz/seeds/picture.
    picture) find "$ASSETS" -name '*.png' -size -64k | head -40 | while read -r f; do
        cp "$f" "$corpus/$(echo "$f" | tr '/' '_')"
    done
        cp fuzz/seeds/picture/* "$corpus"/ ;;
    # Bytes, two a line: a few drags of the longest kind, enough to pass the cap.
    script_expansion) for _ in $(seq 2048); do printf '\020\377'; done >"$corpus/long-drags" ;;
    *) [ -d "fuzz/seeds/$target" ] && cp fuzz/seeds/"$target"/* "$corpus"/ ;;
    esac
}

run_one() {
    local target=$1
    local corpus="$FUZZ_BUILD/corpus/$target" crashes="$FUZZ_BUILD/crashes/$target"
    mkdir -p "$corpus" "$crashes"
    seed "$target" "$corpus"
    SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy \
        ASAN_OPTIONS=detect_leaks=0:allocator_may_return_null=0 \
        "$FUZZ_BUILD/fuzz/fuzz_$target" -max_total_time="$FUZZ_SECONDS" -print_final_stats=1 \
        -rss_limit_mb=2048 -max_len=65536 -fork="${FUZZ_FORK:-1}" -ignore_crashes=1 \
        -artifact_prefix="$crashes/" "$corpus" >"$FUZZ_BUILD/fuzz-$target.log" 2>&1
}

if [ ! -d "$FUZZ_BUILD/fuzz" ]; then
    echo "no fuzz targets in $FUZZ_BUILD/fuzz (make fuzz builds them)" >&2
    exit 2
fi
mkdir -p "$FUZZ_BUILD"
running=0
for t in $TARGETS; do
    run_one "$t" &
    running=$((running + 1))
    if [ "$running" -ge "$FUZZ_JOBS" ]; then
        wait -n
        running=$((running - 1))
    fi
done
wait

status=0
printf '%-14s %12s %8s\n' target inputs crashes
for t in $TARGETS; do
    log="$FUZZ_BUILD/fuzz-$t.log"
    execs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | awk '{s += $2} END {print s + 0}')
    if [ "$execs" = 0 ]; then
        execs=$(grep -o '#[0-9]*' "$log" | tail -1 | tr -d '#')
    fi
    crashes=$(find "$FUZZ_BUILD/crashes/$t" -type f \( -name 'crash-*' -o -name 'leak-*' -o -name 'oom-*' -o -name 'timeout-*' \) | wc -l)
    printf '%-14s %12s %8s\n' "$t" "${execs:-0}" "$crashes"
    [ "$crashes" -eq 0 ] || status=1
done
exit $status
