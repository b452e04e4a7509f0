#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (the `fuzz` preset) and runs each over its corpus.
#   scripts/fuzz.sh [SECONDS] [TARGET...]   (default: 20 s each, every target)
# The kept corpus in tests/fuzz/corpus/<target>/ is only read; what a run finds goes to
# build/fuzz/found/<target>/, and a crashing input to build/fuzz/crashes/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-20}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(TableRow Tables Decipher SaveJson StoreLoad Template Prefs)
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_JOBS:-8}"

# Seeds kept elsewhere in the tree, by target.
extra_seeds() {
    case "$1" in
        # Small tables only: the kept corpus has one shipped row of each table kind, and a whole
        # shipped table as a seed would make every input that long.
        TableRow | Tables) echo tests/fixtures/data tests/fixtures/data/broken_refs ;;
        Template) echo tests/fixtures/engine/templates tests/fixtures/engine/ui ;;
    esac
}

mkdir -p build/fuzz/crashes
for t in "${targets[@]}"; do
    found="build/fuzz/found/$t"
    mkdir -p "$found"
    # shellcheck disable=SC2046
    ASAN_OPTIONS=detect_leaks=1 "build/fuzz/tests/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
        -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="build/fuzz/crashes/$t-" \
        "$found" "tests/fuzz/corpus/$t" $(extra_seeds "$t") 2>"build/fuzz/$t.log" ||
        { tail -40 "build/fuzz/$t.log"; echo "fuzz_$t failed; the input is in build/fuzz/crashes/"; exit 1; }
    echo "fuzz_$t: $(grep -m1 -o 'stat::number_of_executed_units: *[0-9]*' "build/fuzz/$t.log" | grep -o '[0-9]*$') inputs in ${seconds} s, no fault"
done
