# Shared by the server benchmarks (sourced): paths, a scratch folder cleaned on exit, starting
# sondeo-server, PostgreSQL and nginx on loopback, and running wrk for a bounded time.
set -euo pipefail
BENCH_DIR=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export BENCH_DIR
ROOT=$(cd "$BENCH_DIR/../.." && pwd)
BUILD=${BUILD:-$ROOT/build}
THREADS=${THREADS:-4}          # server threads, nginx workers and wrk threads alike
WRK_THREADS=${WRK_THREADS:-$THREADS}
SERVER_THREADS=${SERVER_THREADS-$THREADS}  # empty: the server's own default
export WRK_THREADS CONNECTIONS
CONNECTIONS=${CONNECTIONS:-64}
DURATION=${DURATION:-10s}

if [ ! -x "$BUILD/sondeo-server" ] || [ ! -x "$BUILD/bench_server_fill" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$BUILD" -j"$(nproc)" --target sondeo-server bench_server_fill >/dev/null
fi
command -v wrk >/dev/null || { echo "wrk is missing (bash scripts/deps.sh installs it)"; exit 1; }

WORK=$(mktemp -d "${TMPDIR:-/tmp}/sondeo-bench.XXXXXX")
chmod 755 "$WORK"
cleanups=()
trap 'for c in "${cleanups[@]}"; do eval "$c" || true; done; rm -rf "$WORK"' EXIT

# start_server NAME DB_URL [more flags]: starts sondeo-server, sets SERVER_PORT and SERVER_PID.
start_server() {
  local name=$1 url=$2
  shift 2
  # SYNC (normal or full) is how an SQLite commit waits for the disk; PostgreSQL refuses the flag.
  local sync=()
  [[ -n "${SYNC:-}" && $url == sqlite:* ]] && sync=(--sync "$SYNC")
  "$BUILD/sondeo-server" --db "$url" --listen 127.0.0.1:0 ${SERVER_THREADS:+--threads "$SERVER_THREADS"} "${sync[@]}" "$@" \
    >"$WORK/$name.out" 2>"$WORK/$name.err" &
  SERVER_PID=$!
  cleanups+=("kill $SERVER_PID 2>/dev/null; wait $SERVER_PID 2>/dev/null")
  local tries=0
  until grep -q '^listening on ' "$WORK/$name.out" 2>/dev/null; do
    tries=$((tries + 1))
    if [ $tries -gt 600 ] || ! kill -0 "$SERVER_PID" 2>/dev/null; then
      echo "sondeo-server did not start:"; cat "$WORK/$name.err"; exit 1
    fi
    sleep 0.1
  done
  SERVER_PORT=$(sed -n 's/^listening on .*:\([0-9]*\)$/\1/p' "$WORK/$name.out")
}

stop_server() {
  kill -TERM "$SERVER_PID" 2>/dev/null || true
  wait "$SERVER_PID" 2>/dev/null || true
}

# start_postgres: a durable throw-away cluster (fsync on) for the benchmarks; sets PG_URL, or
# leaves it empty with a SKIP line.
start_postgres() {
  PG_URL=""
  SONDEO_PG_DEFINE_ONLY=1
  # shellcheck disable=SC1091
  source "$ROOT/scripts/test-env.d/postgres.sh"
  if sondeo_start_postgres "-c shared_buffers=512MB"; then
    PG_URL=$SONDEO_PG_URL
    cleanups+=("$SONDEO_PG_STOP")
  else
    echo "SKIP: PostgreSQL benchmarks: $SONDEO_PG_REASON"
  fi
}

# fetch PORT PATH FILE: the body of a GET, without curl.
fetch() {
  exec 3<>"/dev/tcp/127.0.0.1/$1"
  printf 'GET %s HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n' "$2" >&3
  sed '1,/^\r$/d' <&3 >"$3"
  exec 3<&-
}

free_port() {
  local port
  while :; do
    port=$((20000 + RANDOM % 12000))
    (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || { echo "$port"; return; }
  done
}

# start_nginx ROOT_DIR: nginx serving ROOT_DIR as static files; sets NGINX_PORT.
start_nginx() {
  local www=$1 dir="$WORK/nginx"
  mkdir -p "$dir/tmp"
  NGINX_PORT=$(free_port)
  cat >"$dir/nginx.conf" <<CONF
daemon off;
worker_processes $THREADS;
pid $dir/nginx.pid;
events { worker_connections 4096; }
http {
  access_log off;
  sendfile on;
  tcp_nopush on;
  keepalive_requests 100000000;
  client_body_temp_path $dir/tmp;
  proxy_temp_path $dir/tmp;
  fastcgi_temp_path $dir/tmp;
  uwsgi_temp_path $dir/tmp;
  scgi_temp_path $dir/tmp;
  types { }
  default_type application/json;
  server {
    listen 127.0.0.1:$NGINX_PORT;
    root $www;
    # A form posted to a script gets the file too (nginx refuses POST to a file otherwise).
    error_page 405 =200 \$uri;
  }
}
CONF
  nginx -p "$dir" -c "$dir/nginx.conf" -e "$dir/error.log" &
  local pid=$!
  cleanups+=("kill $pid 2>/dev/null; wait $pid 2>/dev/null")
  local tries=0
  until (exec 3<>"/dev/tcp/127.0.0.1/$NGINX_PORT") 2>/dev/null; do
    tries=$((tries + 1))
    [ $tries -gt 100 ] && { echo "nginx did not start:"; cat "$dir/error.log"; exit 1; }
    sleep 0.1
  done
}

# bench LABEL CONNECTIONS LUA URL: runs wrk for DURATION and prints one line of results.
bench() {
  local label=$1 connections=$2 script=$3 url=$4 line
  line=$(wrk -t"$WRK_THREADS" -c"$connections" -d"$DURATION" --latency -s "$BENCH_DIR/$script" "$url" | grep '^RESULT')
  printf '%-58s %s\n' "$label" "${line#RESULT }"
}
