#!/usr/bin/env bash
# The whole test suite: install packages, build, run every test through CTest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
# Services the tests need (a throw-away PostgreSQL, a virtual display, ...) are started by the
# files in scripts/test-env.d; each exports what the tests read and registers its own clean-up.
cleanups=()
trap 'for c in "${cleanups[@]}"; do eval "$c" || true; done' EXIT
for f in scripts/test-env.d/*.sh; do
  [ -e "$f" ] || continue
  # shellcheck disable=SC1090
  source "$f"
done
cd build
ctest --output-on-failure -j"$(nproc)" --timeout 600
