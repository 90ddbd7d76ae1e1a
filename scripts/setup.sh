#!/usr/bin/env bash
# Installs the Debian packages that are missing and unpacks V8 below build/deps. Quick when all is there.
#   scripts/setup.sh [--benchmarks]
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

# install_packages PACKAGE...: apt's own output goes to build/apt.log, and is shown only when it fails.
install_packages() {
    echo "Installing, with apt's log in build/apt.log: $*"
    refresh_package_lists
    mkdir -p build
    if ! as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "$@" \
        >build/apt.log 2>&1; then
        cat build/apt.log
        echo "Could not install: $*" >&2
        return 1
    fi
}

missing=()
for package in $(grep -v '^#' scripts/packages.txt); do
    [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] || missing+=("$package")
done
# Node.js often comes from another source than Debian; any will do.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -gt 0 ]; then
    install_packages "${missing[@]}"
fi

# unpack NAME PACKAGE...: puts the packages' files below build/deps/NAME without installing them.
unpack() {
    local target=build/deps/$1
    shift
    [ ! -d "$target" ] || return 0
    echo "Unpacking: $*"
    refresh_package_lists
    rm -rf "$target.partial"
    mkdir -p "$target.partial"
    (
        cd "$target.partial"
        apt-get download -qq -o APT::Sandbox::User="$(id -un)" "$@"
        for archive in *.deb; do dpkg -x "$archive" .; done
        rm -- *.deb
    )
    mv "$target.partial" "$target"
}

# V8 comes inside libnode, which conflicts with a Node.js from elsewhere.
unpack v8 libnode108 libnode-dev
# Installing nginx would start a web server for good.
[ "${1:-}" != --benchmarks ] || unpack nginx nginx
# libFuzzer comes with clang's runtime.
if [ "${1:-}" = --fuzzing ]; then
    for package in clang libclang-rt-14-dev; do
        [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
            install_packages "$package"
    done
fi

# The sample game's compiler and its server library, which tests use as well.
if [ ! sample/node_modules/.package-lock.json -nt sample/package-lock.json ]; then
    echo "Installing the sample's npm packages"
    (cd sample && npm ci --include=dev --no-audit --no-fund --loglevel=error)
fi
