#!/usr/bin/env bash
# Installs what is missing, builds the client and the tool, packs the sample game and plays it.
#   ./run.sh [--build-only] [client options]    VELTRANE_PRESET picks the build; default: release
set -euo pipefail
root=$(cd "$(dirname "$0")" && pwd)
preset=${VELTRANE_PRESET:-release}
programs=$root/build/$preset

"$root/scripts/setup.sh"
# A build folder configures itself again when a CMakeLists changes, but not when the presets do.
configured=$programs/configured-presets.json
if [[ ! -f $programs/build.ninja ]] || ! cmp -s "$root/CMakePresets.json" "$configured"; then
    cmake -S "$root" --preset "$preset" --log-level=WARNING >/dev/null
    cp "$root/CMakePresets.json" "$configured"
fi
cmake --build "$programs" --target veltrane veltrane-tool
node "$root/sample/tools/build.mjs" "$programs/veltrane-tool" "$root/build/sample"

[[ " $* " != *" --build-only "* ]] || exit 0
exec node "$root/sample/tools/play.mjs" "$programs/veltrane" "$root/build/sample" "$@"
