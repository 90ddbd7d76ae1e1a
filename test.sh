#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and tests each preset.
#   ./test.sh [preset...]    default: release asan tsan
#   CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL cap the jobs; default: all cores.
set -euo pipefail
cd "$(dirname "$0")"

scripts/setup.sh
scripts/format.sh --check

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(release asan tsan)
for preset in "${presets[@]}"; do
    echo "== $preset"
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset"
    ctest --preset "$preset" -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
done
