#!/usr/bin/env bash
# Builds and runs the benchmarks, and prints each figure beside its reference and target as a Markdown table.
#   bench/run.sh [name...]    default: all
set -euo pipefail
cd "$(dirname "$0")/.."

{
    scripts/setup.sh --benchmarks
    cmake --preset release --log-level=WARNING >/dev/null
    cmake --build --preset release --target benchmarks
} >&2

names=("$@")
[ ${#names[@]} -gt 0 ] || mapfile -t names < <(find bench -name '*_bench.cpp' | sort | xargs basename -s _bench.cpp)

echo "| what | measured | reference | target | verdict |"
echo "|---|---|---|---|---|"
for name in "${names[@]}"; do
    # The programs also print the engine's log.
    "build/release/${name}_bench" | grep '^| '
done
