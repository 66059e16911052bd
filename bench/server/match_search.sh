#!/usr/bin/env bash
# Benchmark of RedBuscarContrincante.php, the search that holds a challenge for the searcher:
# 10,000 open offers and 64 searchers at once, on loopback, bounded (every run has a fixed length),
# on SQLite and on PostgreSQL (a durable throw-away cluster; skipped when it cannot start).
#
#   bash bench/server/match_search.sh
#
# For each store:
# 1. seeds 10,000 hosts with one offer each and registers the searchers, through the server's own
#    scripts (curl --parallel, 64 at a time);
# 2. steady: 64 searchers search again and again for DURATION (each search releases the
#    searcher's hold and holds again): holds per second and latency;
# 3. fresh: the holds are cleared and 10,000 new searchers search once each, 64 at a time: every
#    offer must go to exactly one searcher (no reply repeats a challenge, and the store's holder
#    of every answered challenge is the searcher it was answered to); the run fails otherwise.
# Settings: THREADS (server threads, default 32: a thread serves one request at a time while the
# store works, so half as many threads as searchers keep the store busy), DURATION (10s),
# SEARCHERS (64).
THREADS=${THREADS:-32}
source "$(dirname "$0")/common.sh"

offers=10000
searchers=${SEARCHERS:-64}

sql() {  # STORE-URL SQL
  case "$1" in
    sqlite:*) sqlite3 "${1#sqlite:}" "$2" ;;
    *) psql -qAt "$1" -c "$2" ;;
  esac
}

# The ids and secrets are those of match_players.lua: hosts b0..., c0...; searchers d0..., e0....
seed() {  # PORT offers|searchers COUNT
  awk -v what="$2" -v n="$3" -v url="http://127.0.0.1:$1" 'BEGIN {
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
  }' >"$WORK/seed.cfg"
  curl -s -Z --parallel-max 64 -K "$WORK/seed.cfg" -w "%{http_code}\n" 2>/dev/null | sort | uniq -c | grep -v " 200$" || true
}

# search_bench URL MODE ARGS...: wrk with one connection per thread (one searcher each).
search_bench() {
  local url=$1 seconds=$2
  shift 2
  BENCH_THREADS=$searchers wrk -t"$searchers" -c"$searchers" -d"$seconds" --latency -s "$BENCH_DIR/match_search.lua" \
    "$url" -- "$@" | grep '^RESULT'
}

run_store() {  # NAME STORE-URL
  local name=$1 db=$2 url steady fresh rate seconds last now answered twice mismatched stored
  start_server "match-$name" "$db"
  url="http://127.0.0.1:$SERVER_PORT"
  seed "$SERVER_PORT" offers "$offers"
  seed "$SERVER_PORT" searchers "$((offers + searchers))"
  [ "$(sql "$db" "SELECT count(*) FROM matches WHERE state = 'offered'")" -eq "$offers" ] || {
    echo "$name: seeding the offers failed"
    exit 1
  }
  echo "$name: $offers open offers, $searchers searchers, server threads $THREADS, $(nproc) cores"

  # Steady: the searchers are the last ones registered, so the fresh run below never meets them.
  steady=$(search_bench "$url" "$DURATION" steady "$offers")
  echo "  steady, $DURATION:  ${steady#RESULT }"
  echo "    afterwards: $(sql "$db" "SELECT count(*) || ' holds by ' || count(DISTINCT holder) || ' searchers' FROM matches WHERE holder IS NOT NULL")"

  # Searches still queued in the server when wrk stopped finish before the holds are cleared.
  last=""
  for _ in $(seq 1 30); do
    now=$(sql "$db" "SELECT count(*) || ' ' || coalesce(max(held_ms), 0) FROM matches WHERE holder IS NOT NULL")
    [ "$now" = "$last" ] && break
    last=$now
    sleep 0.5
  done
  sql "$db" "UPDATE matches SET holder = NULL, held_ms = NULL WHERE holder IS NOT NULL" >/dev/null

  # Fresh: every offer once. wrk runs for its whole duration: long enough at the steady rate.
  mkdir -p "$WORK/replies-$name"
  rate=$(echo "$steady" | sed -n 's/.*holds_per_s=\([0-9]*\).*/\1/p')
  seconds=$((offers / (rate > 0 ? rate : 1) * 3 + 5))
  [ "$seconds" -gt 120 ] && seconds=120
  fresh=$(search_bench "$url" "${seconds}s" fresh "$offers" "$WORK/replies-$name")
  echo "  fresh, $offers new searchers: ${fresh#RESULT }"

  cat "$WORK/replies-$name"/replies.* >"$WORK/answered"
  answered=$(wc -l <"$WORK/answered")
  twice=$(awk '{print $2}' "$WORK/answered" | sort | uniq -d | wc -l)
  sql "$db" "SELECT id || ' ' || holder FROM matches WHERE holder IS NOT NULL" >"$WORK/holders"
  stored=$(wc -l <"$WORK/holders")
  mismatched=$(awk 'NR == FNR { holder[$1] = $2; next } holder[$2] != $1 { bad++ } END { print bad + 0 }' \
    "$WORK/holders" "$WORK/answered")
  echo "    $answered challenges answered, $stored held in the store; answered twice: $twice;" \
    "held by another searcher than answered: $mismatched"
  stop_server
  if [ "$twice" -ne 0 ] || [ "$mismatched" -ne 0 ]; then
    echo "FAIL: an offer was held twice"
    exit 1
  fi
}

run_store sqlite "sqlite:$WORK/match.db"
start_postgres
[ -n "$PG_URL" ] && run_store postgres "$PG_URL"
