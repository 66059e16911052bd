#!/usr/bin/env bash
# Plays the game: installs the packages, builds, starts the local game server on its embedded
# SQLite with the bundled questions, then opens the window, or, where there is no display, plays
# a short tour of the start-up headless. The server stops when the game ends. Extra arguments go
# to build/sondeo.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh

# The server keeps its players next to the game's own data, so a returning player is known.
server_dir="${XDG_DATA_HOME:-$HOME/.local/share}/sondeo-server"
mkdir -p "$server_dir"
server_out="$(mktemp)"
build/sondeo-server --listen 127.0.0.1:0 --db "sqlite:$server_dir/sondeo.db" >"$server_out" 2>&1 &
server_pid=$!
cleanup() {
  kill "$server_pid" 2>/dev/null || true
  wait "$server_pid" 2>/dev/null || true
  rm -f "$server_out"
  [ -n "${tour_dir:-}" ] && rm -rf "$tour_dir"
}
trap cleanup EXIT

# Wait (at most 30 s) for "listening on 127.0.0.1:PORT".
port=""
for _ in $(seq 300); do
  port="$(sed -n 's/^listening on 127\.0\.0\.1:\([0-9]*\)$/\1/p' "$server_out" | head -n1)"
  [ -n "$port" ] && break
  kill -0 "$server_pid" 2>/dev/null || break
  sleep 0.1
done
if [ -z "$port" ]; then
  echo "The game server did not start:" >&2
  cat "$server_out" >&2
  exit 1
fi
server="http://127.0.0.1:$port"

if [ -n "${DISPLAY:-}" ]; then
  build/sondeo --window --server "$server" "$@"
else
  echo "No display: a tour of the start-up headless (scripts/gira.txt), then the runtime's demo."
  tour_dir="$(mktemp -d)"
  build/sondeo --headless --server "$server" --data-dir "$tour_dir" --script scripts/gira.txt "$@"
  build/sondeo --headless --script scripts/demo.txt "$@"
fi
