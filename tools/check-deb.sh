#!/usr/bin/env bash
# Installs the Debian package on a fresh Debian system, as a user would, and
# asks the launcher for its version; then builds examples/hello there against
# the installed package with find_package and with pkg-config and runs its
# tests. The fresh system is a minimal Debian made with debootstrap in a
# temporary folder (root and Debian's package servers needed; a few minutes).
# Usage: tools/check-deb.sh BUILD   (after `make package`)
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(ls "${1:-build}"/kombi_*.deb)
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

command -v debootstrap >/dev/null || DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap >/dev/null
echo "== a fresh Debian $suite"
debootstrap --variant=minbase "$suite" "$root" >/dev/null
cp "$deb" "$root/tmp/"
cp -r examples/hello "$root/tmp/hello"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive bash -c "$1"; }

echo "== apt install ./$(basename "$deb")"
in_root "cd /tmp && apt-get install -y -qq ./$(basename "$deb") >/dev/null 2>&1 && dpkg -s kombi | grep -E '^(Status|Version)' && kombi --version"
echo "== hello on the installed package"
in_root "apt-get install -y -qq g++ cmake make pkg-config libgtest-dev >/dev/null 2>&1 &&
  cmake -S /tmp/hello -B /tmp/hello-build >/dev/null && cmake --build /tmp/hello-build >/dev/null &&
  ctest --test-dir /tmp/hello-build | tail -n 3 && make -s -C /tmp/hello all test | tail -n 1"
