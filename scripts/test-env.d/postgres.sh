# Sourced by scripts/test.sh: starts a throw-away PostgreSQL cluster on a free loopback port,
# exports SONDEO_TEST_PG for the server tests and registers its stop in `cleanups`. When
# PostgreSQL cannot start, it says SKIP and the PostgreSQL test cases skip themselves.
# The benchmarks reuse sondeo_start_postgres (source with SONDEO_PG_DEFINE_ONLY=1).

# sondeo_start_postgres EXTRA_SERVER_OPTIONS: sets SONDEO_PG_URL and SONDEO_PG_STOP, or
# SONDEO_PG_REASON when it cannot start one.
sondeo_start_postgres() {
  local extra="${1:-}" bindir dir port attempt
  local -a run=()
  bindir=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
  if [ -z "$bindir" ] || [ ! -x "$bindir/initdb" ]; then
    SONDEO_PG_REASON="no PostgreSQL server installed (package postgresql)"
    return 1
  fi
  dir=$(mktemp -d "${TMPDIR:-/tmp}/sondeo-pg.XXXXXX")
  if [ "$(id -u)" -eq 0 ]; then
    # PostgreSQL refuses to run as root: the cluster belongs to the postgres system user.
    if ! id postgres >/dev/null 2>&1; then
      SONDEO_PG_REASON="running as root and there is no postgres user to run PostgreSQL as"
      rm -rf "$dir"
      return 1
    fi
    chown postgres "$dir"
    run=(runuser -u postgres --)
  fi
  if ! "${run[@]}" "$bindir/initdb" -D "$dir/data" -U sondeo -A trust -E UTF8 --no-sync >"$dir/initdb.log" 2>&1; then
    SONDEO_PG_REASON="initdb failed: $(tail -n 3 "$dir/initdb.log")"
    rm -rf "$dir"
    return 1
  fi
  for attempt in 1 2 3 4 5; do
    port=$((20000 + RANDOM % 12000))
    if (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null; then continue; fi  # taken
    if "${run[@]}" "$bindir/pg_ctl" -D "$dir/data" -l "$dir/server.log" -w -t 60 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c max_connections=400 $extra" start >/dev/null 2>&1; then
      SONDEO_PG_URL="postgresql://sondeo@127.0.0.1:$port/postgres"
      SONDEO_PG_STOP="${run[*]} $bindir/pg_ctl -D $dir/data -m immediate stop >/dev/null 2>&1; rm -rf $dir"
      return 0
    fi
  done
  SONDEO_PG_REASON="PostgreSQL did not start: $(tail -n 3 "$dir/server.log" 2>/dev/null)"
  rm -rf "$dir"
  return 1
}

if [ "${SONDEO_PG_DEFINE_ONLY:-0}" != 1 ]; then
  # Durability is not what these tests look at, so the throw-away cluster skips the disk syncs.
  if sondeo_start_postgres "-c fsync=off -c synchronous_commit=off -c full_page_writes=off"; then
    export SONDEO_TEST_PG="$SONDEO_PG_URL"
    cleanups+=("$SONDEO_PG_STOP")
    echo "PostgreSQL for the tests: $SONDEO_TEST_PG"
  else
    echo "SKIP: the PostgreSQL server tests will be skipped: $SONDEO_PG_REASON"
  fi
fi
