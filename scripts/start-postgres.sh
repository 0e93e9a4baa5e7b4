#!/usr/bin/env bash
# Starts a throw-away PostgreSQL 15 server on 127.0.0.1 for the tests and prints the variable
# that points the tests at it. Local connections are trusted; it listens on loopback only.
set -euo pipefail
PGBIN=/usr/lib/postgresql/15/bin
PORT=${PGPORT_TEST:-55432}
DIR=${PGDATA_TEST:-/tmp/quelmo-pg-test}
RUNAS=()
if [ "$(id -u)" -eq 0 ]; then RUNAS=(runuser -u postgres --); fi
if ! "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$DIR" status >/dev/null 2>&1; then
  rm -rf "$DIR"
  mkdir -p "$DIR"
  [ "$(id -u)" -eq 0 ] && chown postgres:postgres "$DIR"
  "${RUNAS[@]}" "$PGBIN/initdb" -D "$DIR" -U postgres --auth=trust -E UTF8 --locale=C.UTF-8 >/dev/null
  "${RUNAS[@]}" "$PGBIN/pg_ctl" -D "$DIR" -l "$DIR/server.log" -w \
    -o "-p $PORT -c listen_addresses=127.0.0.1 -k /tmp -c fsync=off -c max_connections=200" start >/dev/null
fi
echo "export QUELMO_TEST_PG='host=127.0.0.1;port=$PORT;user=postgres'"
