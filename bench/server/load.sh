#!/usr/bin/env bash
# Load benchmark on loopback, bounded (DURATION per run, default 10 s):
#   - traerTodasLasPreguntas0822.php (a bank of 240 questions) on SQLite and on PostgreSQL, next
#     to nginx serving the same bytes as a static file;
#   - actualizarDatosUsuario.php writes (10,000 players, each signing with its own secret), on
#     SQLite with --sync normal and --sync full, and on PostgreSQL.
# Settings: THREADS (server threads = nginx workers = wrk threads, default 4), CONNECTIONS (64),
# DURATION (10s).
source "$(dirname "$0")/common.sh"

"$BUILD/bench_server_fill" bank 240 6 "$WORK/bank.json"
start_postgres
echo "threads $THREADS, connections $CONNECTIONS, $DURATION per run, $(nproc) cores"

stores=("sqlite:$WORK/load.db")
[ -n "$PG_URL" ] && stores+=("$PG_URL")
for url in "${stores[@]}"; do
  name=${url%%:*}
  start_server "load-$name" "$url" --questions "$WORK/bank.json"
  if [ ! -f "$WORK/www/sondeomax/traerTodasLasPreguntas0822.php" ]; then
    mkdir -p "$WORK/www/sondeomax"
    fetch "$SERVER_PORT" /sondeomax/traerTodasLasPreguntas0822.php "$WORK/www/sondeomax/traerTodasLasPreguntas0822.php"
    chmod -R a+rX "$WORK/www"
    echo "reply of traerTodasLasPreguntas0822.php: $(wc -c <"$WORK/www/sondeomax/traerTodasLasPreguntas0822.php") bytes"
  fi
  bench "sondeo-server $name traerTodasLasPreguntas0822.php" "$CONNECTIONS" get.lua \
    "http://127.0.0.1:$SERVER_PORT/sondeomax/traerTodasLasPreguntas0822.php"
  POOL=10000 bench "sondeo-server $name actualizarDatosUsuario.php" "$CONNECTIONS" save.lua \
    "http://127.0.0.1:$SERVER_PORT"
  stop_server
done
# The same saves on SQLite with every commit synced to the disk (the runs above are --sync normal).
start_server load-sqlite-full "sqlite:$WORK/load-full.db" --questions "$WORK/bank.json" --sync full
POOL=10000 bench "sondeo-server sqlite --sync full actualizarDatosUsuario.php" "$CONNECTIONS" save.lua \
  "http://127.0.0.1:$SERVER_PORT"
stop_server

start_nginx "$WORK/www"
bench "nginx static file, same bytes" "$CONNECTIONS" get.lua \
  "http://127.0.0.1:$NGINX_PORT/sondeomax/traerTodasLasPreguntas0822.php"
