#!/usr/bin/env bash
# Benchmark of RedBuscarContrincante.php, the search that holds a challenge for the searcher:
# 10,000 open offers and 64 searchers at once, on loopback, bounded (every run has a fixed length).
#
#   bash bench/server/match_search.sh [sqlite|postgres]
#
# 1. seeds 10,000 hosts with one offer each and registers the searchers, through the server
#    (curl --parallel);
# 2. steady: 64 searchers search again and again for 10 s (each search releases the searcher's
#    hold and holds again): holds per second and latency;
# 3. fresh: the holds are cleared and 10,000 new searchers search once each, 64 at a time: every
#    offer must go to exactly one searcher (no reply repeats a challenge, and the store's holder of
#    every answered challenge is the searcher it was answered to).
# PostgreSQL: SONDEO_BENCH_PG=postgresql://... names a server to use (the bench makes its own
# schema in it); without it a throw-away cluster is started in the work folder.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$(pwd)
store=${1:-sqlite}
offers=10000
searchers=${SONDEO_BENCH_SEARCHERS:-64}
steady_seconds=10
threads=${SONDEO_BENCH_SERVER_THREADS:-$(nproc)}

[ -x build/sondeo-server ] || bash scripts/build.sh
command -v wrk >/dev/null || { echo "wrk is not installed (bash scripts/deps.sh)"; exit 1; }

work=$(mktemp -d /tmp/sondeo_match_bench.XXXXXX)
chmod 755 "$work"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; wait "$p" 2>/dev/null || true; done
  if [ -n "${pgdata:-}" ]; then as_postgres pg_ctl -D "$pgdata" -m fast stop >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

as_postgres() {
  if [ "$(id -u)" -eq 0 ]; then runuser -u postgres -- env PATH="$PATH" "$@"; else "$@"; fi
}

free_port() {
  local p
  for _ in $(seq 1 50); do
    p=$((20000 + RANDOM % 20000))
    if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then echo "$p"; return; fi
  done
  echo "no free port" >&2
  exit 1
}

sql() {
  if [ "$store" = sqlite ]; then sqlite3 "$work/bench.db" "$1"; else psql -qAt "$pgurl" -c "$1"; fi
}

case "$store" in
  sqlite)
    db="sqlite:$work/bench.db"
    ;;
  postgres)
    pgbin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
    export PATH="$pgbin:$PATH"
    if [ -n "${SONDEO_BENCH_PG:-}" ]; then
      base=$SONDEO_BENCH_PG
    else
      pgdata="$work/pg"
      mkdir -p "$pgdata"
      [ "$(id -u)" -eq 0 ] && chown postgres "$work" "$pgdata"
      pgport=$(free_port)
      as_postgres initdb -D "$pgdata" -A trust -U postgres >"$work/initdb.log" 2>&1
      as_postgres pg_ctl -D "$pgdata" -l "$work/pg.log" -w \
        -o "-p $pgport -k $work -c listen_addresses=127.0.0.1 -c max_connections=200 -c synchronous_commit=on" start >/dev/null
      base="postgresql://postgres@127.0.0.1:$pgport/postgres"
    fi
    schema="match_bench_$$"
    psql -qAt "$base" -c "CREATE SCHEMA $schema" >/dev/null
    case "$base" in *\?*) sep="&" ;; *) sep="?" ;; esac
    pgurl="$base${sep}options=-csearch_path%3D$schema"
    db=$pgurl
    ;;
  *)
    echo "usage: bash bench/server/match_search.sh [sqlite|postgres]"
    exit 2
    ;;
esac

port=$(free_port)
build/sondeo-server --db "$db" --listen "127.0.0.1:$port" --threads "$threads" >"$work/server.out" 2>"$work/server.log" &
pids+=($!)
for _ in $(seq 1 100); do
  grep -q "listening on" "$work/server.out" 2>/dev/null && break
  sleep 0.1
done
grep -q "listening on" "$work/server.out" || { echo "the server did not start:"; cat "$work/server.log"; exit 1; }
url="http://127.0.0.1:$port"

# Seeding goes through the server's own scripts, 64 requests at a time (curl --parallel): each
# host's first write creates it and offers one challenge at slot 1; the searchers register.
# The ids and secrets are those of bench/server/match_players.lua.
seed() {  # offers|searchers count
  awk -v what="$1" -v n="$2" -v url="$url" 'BEGIN {
    for (i = 1; i <= n; i++) {
      if (i > 1) print "next"
      if (what == "offers") {
        printf "url = \"%s/sondeomax/RedGrabarRegistro.php\"\n", url
        printf "data = \"jugador1solicita=b0%030x&posicion1=1&avatar1=%d&nombre1=Host%d\"\n", i, i % 11 + 1, i
        printf "header = \"Authorization: Bearer c0%030x\"\n", i
      } else {
        printf "url = \"%s/sondeomax/grabarUsuarioNuevo.php\"\n", url
        printf "data = \"usuario=d0%030x\"\n", i
        printf "header = \"Authorization: Bearer e0%030x\"\n", i
      }
      print "output = \"/dev/null\""
    }
  }' >"$work/seed.cfg"
  curl -s -Z --parallel-max 64 -K "$work/seed.cfg" -w "%{http_code}\n" 2>/dev/null | sort | uniq -c | grep -v " 200$" || true
}
seed offers "$offers"
seed searchers "$((offers + searchers))"
[ "$(sql "SELECT count(*) FROM matches WHERE state = 'offered'")" -eq "$offers" ] || { echo "seeding the offers failed"; exit 1; }

export BENCH_DIR="$root/bench/server"
echo "store: $store; $(sql "SELECT count(*) FROM matches WHERE state = 'offered'") open offers; server threads: $threads"

# Steady: the searchers are the last 64 registered, so the fresh run below never meets them.
export BENCH_THREADS=$searchers
steady=$(wrk -t$searchers -c$searchers -d${steady_seconds}s --latency -s bench/server/match_search.lua "$url" -- steady "$offers" | grep '^RESULT')
echo "steady, $searchers searchers for ${steady_seconds}s: ${steady#RESULT }"
held=$(sql "SELECT count(*) || ' holds by ' || count(DISTINCT holder) || ' searchers' FROM matches WHERE holder IS NOT NULL")
echo "  afterwards: $held"

# Fresh: every offer once. Searches still queued in the server when wrk stopped finish first.
last=""
for _ in $(seq 1 30); do
  now=$(sql "SELECT count(*) || ' ' || coalesce(max(held_ms), 0) FROM matches WHERE holder IS NOT NULL")
  [ "$now" = "$last" ] && break
  last=$now
  sleep 0.5
done
sql "UPDATE matches SET holder = NULL, held_ms = NULL WHERE holder IS NOT NULL" >/dev/null
mkdir -p "$work/replies"
rate=$(echo "$steady" | sed -n 's/.*holds_per_s=\([0-9]*\).*/\1/p')
seconds=$(( offers / (rate > 0 ? rate : 1) * 3 + 5 ))
[ "$seconds" -gt 120 ] && seconds=120
fresh=$(wrk -t$searchers -c$searchers -d${seconds}s --latency -s bench/server/match_search.lua "$url" -- fresh "$offers" "$work/replies" | grep '^RESULT')
echo "fresh, $offers new searchers, $searchers at once: ${fresh#RESULT }"

cat "$work"/replies/replies.* >"$work/answered"
answered=$(wc -l <"$work/answered")
twice=$(awk '{print $2}' "$work/answered" | sort | uniq -d | wc -l)
sql "SELECT id || ' ' || holder FROM matches WHERE holder IS NOT NULL" >"$work/holders"
mismatched=$(awk 'NR == FNR { holder[$1] = $2; next } holder[$2] != $1 { bad++ } END { print bad + 0 }' "$work/holders" "$work/answered")
stored=$(wc -l <"$work/holders")
echo "  $answered challenges answered, $stored held in the store; answered twice: $twice; held by another searcher than answered: $mismatched"
if [ "$twice" -ne 0 ] || [ "$mismatched" -ne 0 ]; then
  echo "FAIL: an offer was held twice"
  exit 1
fi
