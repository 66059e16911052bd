#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, the prefix moved to another folder, and the source and
# build trees out of sight (an empty folder laid over them in a mount namespace of the check's own):
# the installed server serves the bundled bank, the installed game starts headless against it and
# finds every clip it plays, and in a window (under xvfb) every picture it draws.
# usage: install_test.sh BUILD_DIR SOURCE_DIR   (skipped, exit 77, where no mount namespace can be made)
set -euo pipefail
build=$(cd "$1" && pwd) source=$(cd "$2" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/sondeo-install.XXXXXX")
trap 'rm -rf "$work"' EXIT
case "$work/" in "$source/"* | "$build/"*) echo "the scratch folder $work lies inside the trees"; exit 1 ;; esac

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log"
mv "$work/prefix" "$work/moved"

cat >"$work/check.sh" <<'CHECK'
set -euo pipefail
prefix=$1 run=$2
shift 2
for tree in "$@"; do
  [ -z "$(ls -A "$tree")" ] || { echo "$tree is still in sight"; exit 1; }
done
mkdir -p "$run"
fail() { echo "FAIL: $*"; for f in "$run"/*.err; do echo "--- $f"; cat "$f"; done; exit 1; }

"$prefix/bin/sondeo-server" --version | grep -q '^sondeo-server [0-9]' || fail "sondeo-server --version"
"$prefix/bin/sondeo" --version | grep -q '^sondeo [0-9]' || fail "sondeo --version"

# The server, with no --questions: the bundled bank beside it.
"$prefix/bin/sondeo-server" --db "sqlite:$run/store.db" --listen 127.0.0.1:0 >"$run/server.out" 2>"$run/server.err" &
pid=$!
trap 'kill $pid 2>/dev/null; wait $pid 2>/dev/null || true' EXIT
for _ in $(seq 300); do
  grep -q '^listening on ' "$run/server.out" && break
  kill -0 $pid 2>/dev/null || fail "the server did not start"
  sleep 0.1
done
port=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$run/server.out")
[ -n "$port" ] || fail "the server did not say where it listens"
exec 3<>"/dev/tcp/127.0.0.1/$port"
printf 'GET /sondeomax/traerTodasLasPreguntas0822.php HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' >&3
reply=$(cat <&3)
exec 3<&-
served=$(grep -o '"id":"' <<<"$reply" | wc -l)
shipped=$(grep -o '"id": ' "$prefix/share/sondeo/questions.json" | wc -l)
[ "$shipped" -gt 0 ] && [ "$served" -eq "$shipped" ] || fail "served $served questions of the $shipped shipped"
grep -q "loaded $shipped questions from $prefix/share/sondeo/questions.json" "$run/server.err" || fail "not the installed bank"

# The game, headless: a new player registers against the installed server; the clips it plays
# (the button's, the demo's) are found.
cat >"$run/tour.txt" <<TOUR
press btnJugar
wait 5
scene
load Demo
wait 0.1
press btnSaludar
wait 1
sound btnSaludar
quit
TOUR
out=$("$prefix/bin/sondeo" --headless --verbose --server "http://127.0.0.1:$port" --data-dir "$run/game" \
  --script "$run/tour.txt" 2>"$run/game.err") || fail "the game ended with an error"
[ "$out" = $'seleccionAvatar\nboton' ] || fail "unexpected output: $out"
! grep -q 'missing' "$run/game.err" || fail "the headless game misses data: $(grep missing "$run/game.err")"

# The game in a window draws the start screen from the installed pictures.
if command -v xvfb-run >/dev/null; then
  printf 'wait 0.5\nscreenshot %s\nquit\n' "$run/login.png" >"$run/shot.txt"
  SDL_AUDIODRIVER=dummy xvfb-run -a "$prefix/bin/sondeo" --window --verbose --server "http://127.0.0.1:$port" \
    --data-dir "$run/window" --script "$run/shot.txt" >/dev/null 2>"$run/window.err" || fail "the window ended with an error"
  ! grep -q 'missing' "$run/window.err" || fail "the window misses data: $(grep missing "$run/window.err")"
  [ "$(stat -c %s "$run/login.png" 2>/dev/null || echo 0)" -gt 12000 ] || fail "the start screen looks empty"
else
  echo "NOTE: xvfb-run not installed, the window's pictures not checked"
fi
echo "installed and moved: bank served ($served questions), game started with its pictures and sounds"
CHECK

hidden=("$source")
case "$build/" in "$source/"*) ;; *) hidden+=("$build") ;; esac
mounts=""
for tree in "${hidden[@]}"; do mounts+="mount -t tmpfs sondeo-hidden '$tree' && "; done
if ! unshare --mount -- true 2>/dev/null; then
  echo "SKIP: no mount namespace here (unshare --mount), so the trees cannot be hidden"
  exit 77
fi
unshare --mount -- bash -c "${mounts} bash '$work/check.sh' '$work/moved' '$work/run' ${hidden[*]@Q}"
