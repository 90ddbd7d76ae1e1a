#!/usr/bin/env bash
# Installs what is missing, checks the formatting, then builds and tests each preset; the release preset
# also builds the benchmarks.
#   ./test.sh [preset...]    default: release asan tsan
#   CMAKE_BUILD_PARALLEL_LEVEL and CTEST_PARALLEL_LEVEL cap the jobs; default: all cores.
set -euo pipefail
cd "$(dirname "$0")"

# The tests of sockets and certificates connect to this name, and would wait for their time-outs without it.
if ! getent hosts localhost >/dev/null; then
    echo "localhost does not resolve: add the line \"127.0.0.1 localhost\" to /etc/hosts, which the tests need" >&2
    exit 1
fi

scripts/setup.sh
scripts/format.sh --check

presets=("$@")
[ ${#presets[@]} -gt 0 ] || presets=(release asan tsan)
for preset in "${presets[@]}"; do
    echo "== $preset"
    cmake --preset "$preset" --log-level=WARNING >/dev/null
    cmake --build --preset "$preset"
    # Only built, so that they keep building; bench/run.sh runs them.
    [ "$preset" != release ] || cmake --build --preset release --target benchmarks
    ctest --preset "$preset" -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"
done
