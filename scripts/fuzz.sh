#!/usr/bin/env bash
# Builds the libFuzzer programs with clang and runs each for a while on its kept inputs. What a run finds
# is written below build/fuzz/findings/; once mended, copy the input to tests/fuzz/cases/NAME/ so that the
# tests replay it.
#   scripts/fuzz.sh [seconds per target] [name...]    default: 600, all
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-600}
shift || true
names=("$@")
[ ${#names[@]} -gt 0 ] || names=(catalogue bundle layout rich_text language)

scripts/setup.sh --fuzzing
cmake --preset fuzz --log-level=WARNING >/dev/null
cmake --build --preset fuzz

for name in "${names[@]}"; do
    corpus=build/fuzz/corpus/$name findings=build/fuzz/findings/$name
    mkdir -p "$corpus" "$findings"
    echo "== $name for ${seconds}s"
    # New inputs go to the scratch corpus; the kept cases only seed it.
    build/fuzz/"${name}"_fuzzer "$corpus" "tests/fuzz/cases/$name" -max_total_time="$seconds" \
        -max_len=65536 -rss_limit_mb=4096 -timeout=20 -artifact_prefix="$findings/" -print_final_stats=1 \
        2>&1 | grep -v '^#[0-9]*	\(NEW\|REDUCE\|pulse\)' || echo "$name found a fault: see $findings"
done
