#!/usr/bin/env bash
# Fails when a source file includes across the layers; prints each such include as FILE:LINE.
# usage: check_layers.sh [ROOT]      (default: the tree this script belongs to)
#
# Every #include "…" (and #include <…> naming a file of the tree) is resolved the way the
# compiler does: next to the including file first, then from the top of the tree. An include
# that names no file of the tree (a system header) is not the check's business.
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

# A file in the folder on the left may include, of the tree, only what lies under the paths on
# its right (a folder, or one file). The deepest folder that holds the file decides; folders not
# listed (app/, tests/, bench/) may include anything.
rules='
base          base
engine        base engine
net           base net
data          base data
server        base data server net/wire.h
game          base engine net data game
game/manager  base engine net data game/manager
scenes        base engine data game scenes
'

folders=()
for f in $(awk 'NF { split($1, p, "/"); print p[1] }' <<<"$rules" | sort -u); do
  [ -d "$f" ] && folders+=("$f")
done
if [ ${#folders[@]} -eq 0 ]; then
  echo "check_layers: no layer folder under $root" >&2
  exit 2
fi
mapfile -d '' files < <(find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' \
  -o -name '*.cc' -o -name '*.c' -o -name '*.inl' \) -print0 | sort -z)
if [ ${#files[@]} -eq 0 ]; then
  echo "no include across the layers (0 files)"
  exit 0
fi

awk -v rules="$rules" -v nfiles="${#files[@]}" '
function normal(p,    parts, n, i, k, out, s) {
    n = split(p, parts, "/")
    k = 0
    for (i = 1; i <= n; i++) {
        if (parts[i] == "" || parts[i] == ".") continue
        if (parts[i] == ".." && k > 0 && out[k] != "..") { k--; continue }
        out[++k] = parts[i]
    }
    s = ""
    for (i = 1; i <= k; i++) s = s (i > 1 ? "/" : "") out[i]
    return s
}
function exists(p,    line, r) {
    if (p in known) return known[p]
    r = (getline line < p)
    if (r >= 0) close(p)
    known[p] = r >= 0
    return known[p]
}
function layerOf(path,    l, best) {
    best = ""
    for (l in allowed)
        if (index(path, l "/") == 1 && length(l) > length(best)) best = l
    return best
}
function may(layer, target,    n, i, e) {
    n = split(allowed[layer], e, " ")
    for (i = 1; i <= n; i++)
        if (target == e[i] || index(target, e[i] "/") == 1) return 1
    return 0
}
BEGIN {
    n = split(rules, lines, "\n")
    for (i = 1; i <= n; i++) {
        m = split(lines[i], w, " ")
        if (m < 2) continue
        allowed[w[1]] = ""
        for (j = 2; j <= m; j++) allowed[w[1]] = allowed[w[1]] " " w[j]
    }
    bad = 0
}
FNR == 1 {
    layer = layerOf(FILENAME)
    dir = FILENAME
    sub(/\/[^\/]*$/, "", dir)
}
/^[ \t]*#[ \t]*include[ \t]*["<]/ {
    text = $0
    sub(/^[ \t]*#[ \t]*include[ \t]*/, "", text)
    open = substr(text, 1, 1)
    text = substr(text, 2)
    end = index(text, open == "<" ? ">" : "\"")
    if (end == 0) next
    name = substr(text, 1, end - 1)
    target = ""
    if (open == "\"" && exists(normal(dir "/" name))) target = normal(dir "/" name)
    else if (exists(normal(name))) target = normal(name)
    if (target == "" || substr(target, 1, 3) == "../") next
    if (!may(layer, target)) {
        printf "%s:%d: %s may not include %s\n", FILENAME, FNR, layer, target
        bad++
    }
}
END {
    if (bad) {
        printf "%d include(s) across the layers\n", bad
        exit 1
    }
    printf "no include across the layers (%d files)\n", nfiles
}
' "${files[@]}"
