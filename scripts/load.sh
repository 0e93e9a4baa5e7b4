#!/usr/bin/env bash
# Sets up this machine, builds, and runs the load run (build/bench/load/quelmo_load): terminal
# processes ringing up and completing sales at once, on a PostgreSQL 15 server started here for
# the run (or the one QUELMO_TEST_PG names); with --sqlite on SQLite files instead. Then the race
# (quelmo_load --race): eight terminals of one shop on the same orders at once. Other arguments
# go to the first run, for example:
#   scripts/load.sh --one-shop --end-sessions --restart-server
# A bare --restart-server restarts the server this script started; for the one QUELMO_TEST_PG
# names, give its data folder (--restart-server=DIR).
set -euo pipefail
cd "$(dirname "$0")/.."
POSTGRES=1
RESTART=0
ARGS=()
for a in "$@"; do
  case "$a" in
    --sqlite) POSTGRES=0 ;;
    --restart-server) RESTART=1 ;;
    *) ARGS+=("$a") ;;
  esac
done
if [ "$RESTART" = "1" ]; then
  if [ "$POSTGRES" = "0" ] || [ -n "${QUELMO_TEST_PG:-}" ]; then
    echo "$(basename "$0"): a bare --restart-server restarts the server this script starts; for another give --restart-server=DIR." >&2
    exit 2
  fi
  ARGS+=("--restart-server=${PGDATA_TEST:-/tmp/quelmo-pg-test}")
fi
WITH_POSTGRES=$POSTGRES scripts/install-deps.sh
. scripts/postgres-env.sh
if [ "$POSTGRES" = "1" ]; then start_postgres_for "nothing was built or run"; fi
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target quelmo_load
# Both runs go ahead whatever the first found; the status is the worse of the two.
STATUS=0
if [ "$POSTGRES" = "1" ]; then
  echo "== load run on PostgreSQL"
  QUELMO_TEST_PG="$QUELMO_TEST_PG" "$BUILD/bench/load/quelmo_load" ${ARGS[@]+"${ARGS[@]}"} || STATUS=1
  echo "== race on PostgreSQL"
  QUELMO_TEST_PG="$QUELMO_TEST_PG" "$BUILD/bench/load/quelmo_load" --race || STATUS=1
else
  echo "== load run on SQLite"
  env -u QUELMO_TEST_PG "$BUILD/bench/load/quelmo_load" ${ARGS[@]+"${ARGS[@]}"} || STATUS=1
  echo "== race on SQLite"
  env -u QUELMO_TEST_PG "$BUILD/bench/load/quelmo_load" --race || STATUS=1
fi
exit $STATUS
