#!/usr/bin/env bash
# Installs the Debian packages that building, playing and testing need (idempotent).
set -euo pipefail
packages=(
  cmake g++ make pkg-config git
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev librsvg2-dev libfreetype-dev fonts-dejavu-core
  libcurl4-openssl-dev nlohmann-json3-dev libssl-dev
  libsqlite3-dev libpq-dev postgresql
  libboost-dev libasio-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth wrk nginx espeak-ng sox
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO="sudo"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update
  $SUDO apt-get install -y "${missing[@]}"
fi
