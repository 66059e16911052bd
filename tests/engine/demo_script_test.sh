#!/usr/bin/env bash
# The shipped demo script gives the same output on every run.
# usage: demo_script_test.sh SONDEO SCRIPT EXPECTED
set -euo pipefail
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
diff -u "$3" <("$1" --headless --seed 1 --data-dir "$data" --script "$2")
