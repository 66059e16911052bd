#!/usr/bin/env bash
# The layering check on a small tree of its own: the clean tree passes (includes each layer may
# make, a relative include, a system header named like a layer, an include in a comment), and
# each include planted across a layer fails with its FILE:LINE.
# usage: check_layers_test.sh CHECK_LAYERS_SH
set -euo pipefail
check=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# file and its lines ('|' between lines)
files=(
  "base/result.h|#pragma once"
  "engine/ui.h|#pragma once|#include \"base/result.h\""
  "engine/ui.cpp|#include \"engine/ui.h\"|// #include \"game/manager/manejador.h\" (a comment)"
  "engine/backends/sdl.cpp|#include \"engine/ui.h\"|#include <SDL.h>"
  "net/wire.h|#pragma once"
  "net/client.h|#include \"wire.h\"|#include <net/if.h>|#include \"base/result.h\""
  "data/bank.h|#include \"base/result.h\""
  "server/endpoint.h|#include \"net/wire.h\"|#include \"data/bank.h\"|#include \"base/result.h\""
  "server/storage/store.cpp|#include \"../endpoint.h\""
  "game/manager/manejador.h|#include \"engine/ui.h\"|#include \"net/client.h\"|#include \"data/bank.h\""
  "game/question/pregunta.h|#include \"game/manager/manejador.h\"|#include \"game/avatar/avatar.h\""
  "game/avatar/avatar.h|#include \"engine/ui.h\""
  "scenes/juego.cpp|#include \"game/question/pregunta.h\"|#include \"data/bank.h\"|#include \"engine/ui.h\""
  "app/driver.h|#include \"engine/ui.h\""
  "app/main.cpp|#include \"app/driver.h\"|#include \"scenes/juego.cpp\"|#include \"server/endpoint.h\""
  "tests/game/manager_test.cpp|#include \"game/manager/manejador.h\"|#include \"app/driver.h\""
)
make_tree() {
  rm -rf "$work/tree"
  for entry in "${files[@]}"; do
    path=${entry%%|*}
    mkdir -p "$work/tree/$(dirname "$path")"
    tr '|' '\n' <<<"${entry#*|}" >"$work/tree/$path"
  done
}

failures=0
make_tree
if ! out=$(bash "$check" "$work/tree"); then
  echo "the clean tree failed:"; echo "$out"; failures=$((failures + 1))
fi

# file, planted include, the violation it must report
plants=(
  "engine/ui.cpp|#include \"game/manager/manejador.h\"|engine may not include game/manager/manejador.h"
  "engine/backends/sdl.cpp|#include \"app/driver.h\"|engine may not include app/driver.h"
  "engine/ui.h|#include \"data/bank.h\"|engine may not include data/bank.h"
  "net/client.h|#include \"engine/ui.h\"|net may not include engine/ui.h"
  "net/client.h|#include \"server/endpoint.h\"|net may not include server/endpoint.h"
  "server/endpoint.h|#include \"net/client.h\"|server may not include net/client.h"
  "server/storage/store.cpp|#include \"../../engine/ui.h\"|server may not include engine/ui.h"
  "server/endpoint.h|#include \"scenes/juego.cpp\"|server may not include scenes/juego.cpp"
  "data/bank.h|#include \"net/wire.h\"|data may not include net/wire.h"
  "game/question/pregunta.h|#include \"scenes/juego.cpp\"|game may not include scenes/juego.cpp"
  "game/avatar/avatar.h|#include <app/driver.h>|game may not include app/driver.h"
  "game/manager/manejador.h|#include \"game/question/pregunta.h\"|game/manager may not include game/question/pregunta.h"
  "base/result.h|#include \"engine/ui.h\"|base may not include engine/ui.h"
)
for plant in "${plants[@]}"; do
  IFS='|' read -r file include expected <<<"$plant"
  make_tree
  echo "$include" >>"$work/tree/$file"
  line=$(wc -l <"$work/tree/$file")
  if out=$(bash "$check" "$work/tree"); then
    echo "not caught: $include in $file"; failures=$((failures + 1))
  elif [ "$(head -n 1 <<<"$out")" != "$file:$line: $expected" ] || [ "$(wc -l <<<"$out")" -ne 2 ]; then
    echo "wrong report for $include in $file:"; echo "$out"; failures=$((failures + 1))
  fi
done
[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "the clean tree passes and ${#plants[@]} planted includes fail"
