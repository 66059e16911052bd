#!/usr/bin/env bash
# Ranking benchmark on loopback, bounded: posicionPersonaje.php for random players among
# PLAYERS (default 1,000,000; one in ten without a name, heavy-tailed scores with many ties),
# on SQLite and on PostgreSQL, with one request in flight per server thread and then with four.
# Settings: PLAYERS, THREADS (4), DURATION.
source "$(dirname "$0")/common.sh"
PLAYERS=${PLAYERS:-1000000}

start_postgres
echo "players $PLAYERS, threads $THREADS, $DURATION per run, $(nproc) cores"
stores=("sqlite:$WORK/rank.db")
[ -n "$PG_URL" ] && stores+=("$PG_URL")
for url in "${stores[@]}"; do
  name=${url%%:*}
  "$BUILD/bench_server_fill" players "$url" "$PLAYERS" "$WORK/ids-$name.txt"
  start_server "rank-$name" "$url"
  # Warm-up, not reported: the first reads of a million rows come from the disk.
  IDS_FILE="$WORK/ids-$name.txt" wrk -t"$THREADS" -c"$THREADS" -d3s -s "$BENCH_DIR/rank.lua" "http://127.0.0.1:$SERVER_PORT" >/dev/null
  for connections in "$THREADS" $((4 * THREADS)); do
    IDS_FILE="$WORK/ids-$name.txt" bench "sondeo-server $name posicionPersonaje.php, $connections connections" "$connections" rank.lua \
      "http://127.0.0.1:$SERVER_PORT"
  done
  stop_server
done
