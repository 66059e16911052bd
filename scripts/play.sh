#!/usr/bin/env bash
# Plays the game: installs the packages, builds, then opens the window, or, where there is no
# display, plays the short demo script headless. Extra arguments go to build/sondeo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh
if [ -n "${DISPLAY:-}" ]; then
  exec build/sondeo --window "$@"
else
  echo "No display: playing scripts/demo.txt headless."
  exec build/sondeo --headless --script scripts/demo.txt "$@"
fi
