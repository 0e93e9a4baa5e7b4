#!/usr/bin/env bash
# Starts a throw-away PostgreSQL 15 server on 127.0.0.1 for the tests and prints the variable
# that points the tests at it. Local connections are trusted; it listens on loopback only.
# Only the export line goes to standard output, so a caller can eval it; on failure nothing is
# printed there, the reason goes to standard error and the exit status is non-zero.
set -euo pipefail
PGBIN=/usr/lib/postgresql/15/bin
PORT=${PGPORT_TEST:-55432}
DIR=${PGDATA_TEST:-/tmp/quelmo-pg-test}
LOG=$DIR/server.log
RUNAS=()
if [ "$(id -u)" -eq 0 ]; then RUNAS=(runuser -u postgres --); fi

fail() {
  echo "start-postgres: $1" >&2
  if [ -s "$LOG" ]; then
    echo "start-postgres: last lines of $LOG:" >&2
    tail -n 20 "$LOG" >&2
  fi
  exit 1
}

[ -x "$PGBIN/pg_ctl" ] || fail "no PostgreSQL 15 server in $PGBIN (run WITH_POSTGRES=1 scripts/install-deps.sh)"

if ! "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$DIR" status >/dev/null 2>&1; then
  rm -rf "$DIR"
  mkdir -p "$DIR"
  if [ "$(id -u)" -eq 0 ]; then chown postgres:postgres "$DIR"; fi
  # initdb's chatter is kept out of stdout; its own log is shown if it fails.
  if ! out=$("${RUNAS[@]}" "$PGBIN/initdb" -D "$DIR" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 2>&1); then
    echo "$out" | tail -n 20 >&2
    fail "initdb failed in $DIR"
  fi
  if ! "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$DIR" -l "$LOG" -w -t 60 \
      -o "-p $PORT -c listen_addresses=127.0.0.1 -k /tmp -c fsync=off -c max_connections=200" start >/dev/null 2>&1; then
    fail "the server in $DIR did not start on port $PORT"
  fi
fi
if ! "$PGBIN/pg_isready" -q -h 127.0.0.1 -p "$PORT" -t 10; then
  fail "the server in $DIR does not answer on 127.0.0.1:$PORT"
fi
echo "export QUELMO_TEST_PG='host=127.0.0.1;port=$PORT;user=postgres'"
