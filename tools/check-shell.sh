#!/usr/bin/env bash
# Every shell script of the project passes shellcheck at the level of
# warnings (.shellcheckrc: bash, sourced files followed).
set -euo pipefail
cd "$(dirname "$0")/.."
mapfile -t scripts < <(git ls-files -co --exclude-standard '*.sh' .ci/run)
shellcheck -S warning -f gcc "${scripts[@]}"
echo "${#scripts[@]} shell scripts pass shellcheck"
