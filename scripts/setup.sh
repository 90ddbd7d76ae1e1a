#!/usr/bin/env bash
# Installs the Debian packages that are missing and unpacks V8 below build/deps. Quick when all is there.
set -euo pipefail
cd "$(dirname "$0")/.."

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

refreshed=
refresh_package_lists() {
    [ -n "$refreshed" ] || as_root apt-get update -qq
    refreshed=yes
}

missing=()
for package in $(grep -v '^#' scripts/packages.txt); do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
done
# Node.js often comes from another source than Debian; any will do.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    refresh_package_lists
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# V8 comes inside libnode. Installing that package conflicts with a Node.js from elsewhere, so it is
# only unpacked.
if [ ! -d build/deps/v8 ]; then
    echo "Unpacking V8"
    refresh_package_lists
    work=build/deps/v8.partial
    rm -rf "$work"
    mkdir -p "$work"
    (cd "$work" && apt-get download -qq -o APT::Sandbox::User="$(id -un)" libnode108 libnode-dev)
    for archive in "$work"/*.deb; do
        dpkg -x "$archive" "$work"
        rm "$archive"
    done
    mv "$work" build/deps/v8
fi

# The sample game's compiler and its server library, which tests use as well.
if [ ! sample/node_modules/.package-lock.json -nt sample/package-lock.json ]; then
    echo "Installing the sample's npm packages"
    (cd sample && npm ci --include=dev --no-audit --no-fund --loglevel=error)
fi
