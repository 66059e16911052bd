#!/usr/bin/env bash
# The server's table at a million players, each script next to nginx serving the same reply as a
# static file, in one run, on SQLite and on a throw-away PostgreSQL cluster (fsync and
# synchronous_commit on):
#
#   bash bench/server/table.sh
#
# For each store:
# 1. registers PLAYERS (1,000,000) players through the wire (grabarUsuarioNuevo.php, 64 at a
#    time): the rate over the first and the last tenth, and the whole time;
# 2. names them and gives them heavy-tailed scores (bench_server_fill scores, server stopped);
# 3. the table: for each script, nginx and then sondeo-server, WARMUP (2 s, not counted) and then
#    DURATION (10 s) of wrk (WRK_THREADS 4 threads, CONNECTIONS 64); the download is the reply
#    of a bank of 2,000 questions. After every run that writes, bench_server_fill check reads the
#    store: at least every answered write is there (count) and a sample of them reads back as sent;
#    the run fails otherwise;
#    Between the reads and the writes, the rank read with 4 server threads and with one per core
#    (64 connections, a server of its own each);
# 4. the server's memory (RSS) after the writes.
# Then it prints the table with the ratios and the targets, and the load average before and after.
# Settings: PLAYERS, DURATION, WARMUP, CONNECTIONS, WRK_THREADS, STORES ("sqlite postgres"),
# THREADS (nginx workers; default one per core, as the server's own default), SERVER_THREADS
# (default: the server's own, one per core on SQLite, four per core on PostgreSQL), SYNC (SQLite's
# --sync, normal or full; default the server's own, normal).
THREADS=${THREADS:-$(nproc)}
WRK_THREADS=${WRK_THREADS:-4}
SERVER_THREADS=${SERVER_THREADS:-}
source "$(dirname "$0")/common.sh"
PLAYERS=${PLAYERS:-1000000}
WARMUP=${WARMUP:-2s}
STORES=${STORES:-sqlite postgres}
export QUESTIONS=2000

"$BUILD/bench_server_fill" bank "$QUESTIONS" 6 "$WORK/bank.json"
echo "cores $(nproc); wrk $WRK_THREADS threads, $CONNECTIONS connections, $WARMUP + $DURATION per run; nginx $THREADS workers"
echo "before: $(uptime)"

# The id and secret of player N, as pool.lua makes them.
pool_words() {
  local a=$(( ($1 * 2654435761) % 4294967296 ))
  local b=$(( (a * 40503 + 12345) % 4294967296 ))
  local c=$(( (b * 40503 + 54321) % 4294967296 ))
  echo "$a $b $c"
}
pool_id() { local w; read -ra w <<<"$(pool_words "$1")"; printf '%08x%08x%08x%08x' "${w[0]}" "$1" "${w[1]}" "${w[2]}"; }
pool_secret() { local w; read -ra w <<<"$(pool_words "$1")"; printf '%08x%08x%08x%08x' "${w[2]}" "${w[1]}" "$1" "${w[0]}"; }

field() { sed -n "s/.* $1=\([^ ]*\).*/\1/p" <<<" $2"; }

# The rows of the table: label, script, table.lua mode, kind (read or write).
rows=(
  "traerTodasLasPreguntas0822.php|traerTodasLasPreguntas0822.php|get|download"
  "posicionPersonaje.php|posicionPersonaje.php|rank|read"
  "posicionesPersonajesDeArriba.php|posicionesPersonajesDeArriba.php|above|read"
  "posicionesPersonajeDeAbajo.php|posicionesPersonajeDeAbajo.php|below|read"
  "posicionesLasMejores.php|posicionesLasMejores.php|best|read"
  "actualizarDatosUsuario.php|actualizarDatosUsuario.php|save|write"
  "guardarPalabraIncorrecta.php|guardarPalabraIncorrecta.php|wrong|write"
  "grabarUsuarioNuevo.php|grabarUsuarioNuevo.php|register|write"
)

run=0         # numbers every wrk run: the writes of a run carry its number
next_new=0    # players registered beyond PLAYERS so far, on this store
failures=0
summary=()

# wrk_run DURATION URL MODE [STORE-URL]: one wrk run of table.lua; sets LINE to its RESULT line
# (no subshell: it counts the runs). With a STORE-URL, the writes it made are checked afterwards.
wrk_run() {
  local duration=$1 url=$2 mode=$3 store=${4:-} dir="" first=0 base=0 line acked check
  run=$((run + 1))
  if [ -n "$store" ]; then
    dir="$WORK/run-$run"
    mkdir -p "$dir"
  fi
  case $mode in
    save) first=$(( (run * 300007) % PLAYERS )) ;;
    register)
      first=$((PLAYERS + next_new))
      [ -n "$store" ] && base=$("$BUILD/bench_server_fill" count "$store")
      ;;
  esac
  if [ "$mode" = get ]; then
    line=$(wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d"$duration" --latency -s "$BENCH_DIR/get.lua" \
      "$url/sondeomax/traerTodasLasPreguntas0822.php" | grep '^RESULT' || true)
  else
    line=$(wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d"$duration" --latency -s "$BENCH_DIR/table.lua" "$url" -- \
      "$mode" "$run" "$first" "$PLAYERS" "$dir" | grep '^RESULT' || true)
  fi
  LINE=${line#RESULT }
  case $mode in save | wrong | register) ;; *) return 0 ;; esac
  [ -n "$store" ] || return 0
  acked=$(( $(field requests "$line") - $(field refused "$line") ))
  if ! check=$("$BUILD/bench_server_fill" check "$store" "$mode" "$run" "$dir" "$acked" "$base"); then
    failures=$((failures + 1))
  fi
  echo "    check of run $run ($mode): $check"
  if [ "$mode" = register ]; then
    # Numbers k * threads + t: past the run's highest k times the threads all are taken.
    next_new=$((next_new + $(awk -v t="$WRK_THREADS" '$2 > m { m = $2 } END { print (m + 1) * t }' "$dir/sent")))
  fi
}

# fetch_reply URL MODE FILE: one reply of the script of MODE, as the benchmark asks it.
fetch_reply() {
  local url=$1 mode=$2 file=$3 id secret
  id=$(pool_id 1)
  secret=$(pool_secret 1)
  local -a auth=(-H "Authorization: Bearer $secret")
  case $mode in
    get) curl -sf "$url/sondeomax/traerTodasLasPreguntas0822.php" -o "$file" ;;
    rank) curl -sf "${auth[@]}" -d "usuario=$id" "$url/sondeomax/posicionPersonaje.php" -o "$file" ;;
    above) curl -sf "${auth[@]}" -d "puntaje=4000" "$url/sondeomax/posicionesPersonajesDeArriba.php" -o "$file" ;;
    below) curl -sf "${auth[@]}" -d "puntaje=4000" "$url/sondeomax/posicionesPersonajeDeAbajo.php" -o "$file" ;;
    best) curl -sf "${auth[@]}" "$url/sondeomax/posicionesLasMejores.php" -o "$file" ;;
    save) curl -sf "${auth[@]}" -d "usuario=$id&nombre=Jugador1&estrellas=1&puntaje=7&avatar=2&level=1&tijeras=3&bombas=3" \
      "$url/sondeomax/actualizarDatosUsuario.php" -o "$file" ;;
    wrong) curl -sf "${auth[@]}" -d "idpregunta=1&incorrecta=PRUEBA&idplayer=$id" "$url/sondeomax/guardarPalabraIncorrecta.php" -o "$file" ;;
    register) curl -sf "${auth[@]}" -d "usuario=$id" "$url/sondeomax/grabarUsuarioNuevo.php" -o "$file" ;;
  esac
}

rss_of() { awk '/^VmRSS/ { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }

run_store() {  # NAME STORE-URL
  local name=$1 store=$2 url line nginx ours script mode kind label www
  next_new=0
  echo
  echo "== $name: registering $PLAYERS players through the wire"
  start_server "table-$name" "$store" --questions "$WORK/bank.json"
  url="http://127.0.0.1:$SERVER_PORT"
  mkdir -p "$WORK/register-$name"
  wrk -t"$WRK_THREADS" -c"$CONNECTIONS" -d600s --latency -s "$BENCH_DIR/register.lua" "$url" -- \
    0 "$PLAYERS" "$WORK/register-$name" >"$WORK/register-$name.out" &
  local wrk_pid=$!
  while kill -0 "$wrk_pid" 2>/dev/null &&
    [ "$(find "$WORK/register-$name" -name 'finished.*' | wc -l)" -lt "$WRK_THREADS" ]; do
    sleep 0.2
  done
  kill -INT "$wrk_pid" 2>/dev/null || true
  wait "$wrk_pid" || true
  line=$(grep '^RESULT' "$WORK/register-$name.out" || true)
  echo "  ${line#RESULT }"
  local answered first_rate last_rate seconds
  answered=$(field answered "$line")
  first_rate=$(field first_tenth_per_s "$line")
  last_rate=$(field last_tenth_per_s "$line")
  seconds=$(field seconds "$line")
  if ! check=$("$BUILD/bench_server_fill" check "$store" register 0 "$WORK/register-$name" "$answered" 0); then
    failures=$((failures + 1))
  fi
  echo "    check: $check"
  summary+=("$name registering $PLAYERS through the wire: ${seconds} s (target < 120 s); first tenth $first_rate/s, last tenth $last_rate/s, last/first $(awk -v a="$last_rate" -v b="$first_rate" 'BEGIN { printf "%.2f", a / b }') (target 0.75 or more)")
  stop_server

  "$BUILD/bench_server_fill" scores "$store" | sed 's/^/  /'
  start_server "table-$name" "$store"
  url="http://127.0.0.1:$SERVER_PORT"
  www="$WORK/www-$name"
  mkdir -p "$www/sondeomax"
  for row in "${rows[@]}"; do
    IFS='|' read -r label script mode kind <<<"$row"
    fetch_reply "$url" "$mode" "$www/sondeomax/$script"
  done
  chmod -R a+rX "$www"
  echo "  reply of traerTodasLasPreguntas0822.php: $(wc -c <"$www/sondeomax/traerTodasLasPreguntas0822.php") bytes"
  start_nginx "$www"
  local nginx_url="http://127.0.0.1:$NGINX_PORT"

  local row
  for row in "${rows[@]}"; do
    IFS='|' read -r label script mode kind <<<"$row"
    [ "$kind" = write ] && [ -z "${scaled:-}" ] && scale "$name" "$store"
    # The memory at the million, after the saves and wrong words: the registrations that follow
    # add players of their own.
    if [ "$mode" = register ]; then
      summary+=("$name server memory after the saves and wrong words, $PLAYERS players: $(rss_of "$SERVER_PID") MiB RSS (target on SQLite: 100 MiB or less)")
    fi
    wrk_run "$WARMUP" "$nginx_url" "$mode"
    wrk_run "$DURATION" "$nginx_url" "$mode"
    nginx=$LINE
    wrk_run "$WARMUP" "$url" "$mode" "$store"
    wrk_run "$DURATION" "$url" "$mode" "$store"
    ours=$LINE
    printf '  %-34s nginx %s\n  %-34s ours  %s\n' "$label" "$nginx" "" "$ours"
    table+=("$name|$label|$kind|$(field rps " $nginx")|$(field rps " $ours")|$(field p99_ms " $ours")|$(field errors " $ours")")
  done
  local rss
  rss=$(rss_of "$SERVER_PID")
  summary+=("$name server memory after the registrations too, $("$BUILD/bench_server_fill" count "$store") players: $rss MiB RSS")
  stop_server
  scaled=""
}

# scale NAME STORE-URL: between the reads and the writes, the rank read with 4 server threads and
# with one per core, each on a server of its own; the table's server starts again afterwards.
scale() {
  local name=$1 store=$2 t4 tn c4 cn
  scaled=1
  stop_server
  SERVER_THREADS=4 start_server "table-$name-4" "$store"
  wrk_run "$WARMUP" "http://127.0.0.1:$SERVER_PORT" rank
  c4=$(cpu_ticks "$SERVER_PID")
  wrk_run "$DURATION" "http://127.0.0.1:$SERVER_PORT" rank
  t4=$LINE
  c4=$(per_request_us "$c4" "$(cpu_ticks "$SERVER_PID")" "$(field requests " $t4")")
  stop_server
  SERVER_THREADS=$(nproc) start_server "table-$name-n" "$store"
  wrk_run "$WARMUP" "http://127.0.0.1:$SERVER_PORT" rank
  cn=$(cpu_ticks "$SERVER_PID")
  wrk_run "$DURATION" "http://127.0.0.1:$SERVER_PORT" rank
  tn=$LINE
  cn=$(per_request_us "$cn" "$(cpu_ticks "$SERVER_PID")" "$(field requests " $tn")")
  stop_server
  echo "  posicionPersonaje.php, 4 server threads: $t4 (server CPU $c4 us a request)"
  echo "  posicionPersonaje.php, $(nproc) server threads: $tn (server CPU $cn us a request)"
  summary+=("$name posicionPersonaje.php, $CONNECTIONS connections: 4 server threads $(field rps " $t4")/s, $(nproc) threads $(field rps " $tn")/s, $(awk -v a="$(field rps " $tn")" -v b="$(field rps " $t4")" 'BEGIN { printf "%.2f", a / b }')x (target 2.5x or more); server CPU a request $c4 us and $cn us")
  start_server "table-$name" "$store"
  url="http://127.0.0.1:$SERVER_PORT"
}

# cpu_ticks PID: the user and system time of a process so far, in clock ticks.
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
# per_request_us BEFORE AFTER REQUESTS: the CPU time between two cpu_ticks per request, in us.
per_request_us() { awk -v a="$1" -v b="$2" -v n="$3" -v hz="$(getconf CLK_TCK)" 'BEGIN { printf "%.1f", (n > 0 ? (b - a) / hz * 1e6 / n : 0) }'; }

table=()
for name in $STORES; do
  case $name in
    sqlite) run_store sqlite "sqlite:$WORK/table.db" ;;
    postgres)
      start_postgres
      [ -n "$PG_URL" ] && run_store postgres "$PG_URL"
      ;;
  esac
done

echo
echo "after: $(uptime)"
echo
echo "| store | script ($PLAYERS players) | nginx static, same reply | ours | ours / nginx | ours p99 | target |"
echo "|---|---|---:|---:|---:|---:|---|"
for t in "${table[@]}"; do
  IFS='|' read -r name label kind nginx ours p99 errors <<<"$t"
  awk -v name="$name" -v label="$label" -v kind="$kind" -v nginx="$nginx" -v ours="$ours" -v p99="$p99" -v errors="$errors" 'BEGIN {
    ratio = nginx > 0 ? ours / nginx : 0
    # The targets: on SQLite every read 0.25x and p99 < 5 ms, every write 0.2x and p99 < 20 ms;
    # on PostgreSQL the writes 0.1x and the rank read p99 < 5 ms.
    target = ""; want = -1; limit = 0
    if (name != "postgres" && kind == "read") { want = 0.25; limit = 5 }
    if (name != "postgres" && kind == "write") { want = 0.2; limit = 20 }
    if (name == "postgres" && kind == "write") { want = 0.1 }
    if (name == "postgres" && label == "posicionPersonaje.php") { want = 0; limit = 5 }
    if (want >= 0) {
      met = ratio >= want && (limit == 0 || p99 < limit)
      target = sprintf("%s%s%s: %s", want > 0 ? sprintf("%.2fx", want) : "", want > 0 && limit ? ", " : "",
                       limit ? sprintf("p99 < %d ms", limit) : "", met ? "met" : "NOT met")
    }
    if (errors > 0) target = target " (" errors " errors)"
    printf "| %s | `%s` | %d | %d | %.3f | %.1f ms | %s |\n", name, label, nginx, ours, ratio, p99, target
  }'
done
echo
for s in "${summary[@]}"; do echo "- $s"; done
if [ "$failures" -gt 0 ]; then
  echo "FAIL: $failures checks found answered writes missing from the store"
  exit 1
fi
