#!/usr/bin/env bash
# Checks the two Debian packages as a distribution would: lintian on both
# (no errors, warnings shown), then both installed on a fresh Debian system,
# as a user would, the launcher asked for its version and examples/hello
# built there on libkombi-dev with find_package and with pkg-config, its
# tests run. The fresh system is a minimal Debian made with debootstrap in a
# temporary folder (root and Debian's package servers needed; a few minutes).
# Usage: tools/check-deb.sh DIR   (where `make package` left the packages)
set -euo pipefail
cd "$(dirname "$0")/.."
dir=${1:-build-deb}
mapfile -t debs < <(ls "$dir"/kombi_*.deb "$dir"/libkombi-dev_*.deb)
((${#debs[@]} == 2)) || { echo "$dir holds not the two packages: ${debs[*]}" >&2; exit 1; }
suite=$(. /etc/os-release && echo "${VERSION_CODENAME:-bookworm}")

echo "== lintian"
for deb in "${debs[@]}"; do
  echo "$(basename "$deb"): $(dpkg-deb -f "$deb" Section), depends on: $(dpkg-deb -f "$deb" Depends)"
done
# Root is how this check runs; lintian says so once, which is no finding.
lintian --tag-display-limit 0 "${debs[@]}" 2>&1 | grep -v 'running with root privileges' | tee "$dir/lintian.log" || true
if grep -q '^E: ' "$dir/lintian.log"; then
  echo "lintian found errors" >&2
  exit 1
fi
echo "lintian: no errors"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
echo "== a fresh Debian $suite"
debootstrap --variant=minbase "$suite" "$root" >/dev/null
cp "${debs[@]}" "$root/tmp/"
cp -r examples/hello "$root/tmp/hello"
rm -rf "$root/tmp/hello/build"

in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive bash -c "$1"; }

names=$(for deb in "${debs[@]}"; do printf './%s ' "$(basename "$deb")"; done)
echo "== apt-get install $names"
in_root "cd /tmp && apt-get install -y -qq $names >/dev/null 2>&1 &&
  dpkg -s kombi libkombi-dev | grep -E '^(Package|Status|Version)' && /usr/games/kombi --version"
echo "== hello on libkombi-dev"
in_root "apt-get install -y -qq g++ cmake make pkg-config libgtest-dev >/dev/null 2>&1 &&
  cmake -S /tmp/hello -B /tmp/hello-build >/dev/null && cmake --build /tmp/hello-build >/dev/null &&
  ctest --test-dir /tmp/hello-build | tail -n 3 && make -s -C /tmp/hello all test | tail -n 1"
