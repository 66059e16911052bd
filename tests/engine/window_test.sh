#!/usr/bin/env bash
# The window under a virtual display: a driver script plays the demo and writes a screenshot.
# usage: window_test.sh SONDEO        (skipped, exit 77, without xvfb-run)
set -euo pipefail
command -v xvfb-run >/dev/null || { echo "xvfb-run not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cat >"$work/script.txt" <<SCRIPT
load Demo
input InputNombre Ñandú
press btnSaludar
wait 1.2
type hola
screenshot $work/shot.png
text txtSaludo
text txtArmado
quit
SCRIPT
# No sound card in a test machine: SDL's silent driver still exercises the mixer.
out=$(SDL_AUDIODRIVER=dummy xvfb-run -a "$1" --window --data-dir "$work/data" --script "$work/script.txt" 2>"$work/err") || {
  cat "$work/err"; exit 1; }
expected=$'¡Hola, Ñandú!\nHOLA'
[ "$out" = "$expected" ] || { echo "unexpected output:"; echo "$out"; exit 1; }
[ -s "$work/shot.png" ] || { echo "no screenshot"; exit 1; }
[ "$(head -c 8 "$work/shot.png" | od -An -tx1 | tr -d ' \n')" = "89504e470d0a1a0a" ] || { echo "not a PNG"; exit 1; }
# A blank window compresses to a few kilobytes; the demo's texts and shapes take far more.
size=$(stat -c %s "$work/shot.png")
[ "$size" -gt 12000 ] || { echo "screenshot looks empty ($size bytes)"; exit 1; }
