#!/usr/bin/env bash
# Sets up this machine, builds, and runs the whole test suite on SQLite; with --postgres also on a
# PostgreSQL 15 server started here for the run (or the one QUELMO_TEST_PG names).
set -euo pipefail
cd "$(dirname "$0")/.."
POSTGRES=0
for a in "$@"; do [ "$a" = "--postgres" ] && POSTGRES=1; done
WITH_POSTGRES=$POSTGRES scripts/install-deps.sh
. scripts/postgres-env.sh
if [ "$POSTGRES" = "1" ]; then start_postgres_for "nothing was built or tested"; fi
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
JOBS=$(nproc)
echo "== tests on SQLite"
(cd "$BUILD" && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$JOBS")
if [ "$POSTGRES" = "1" ]; then
  echo "== tests on PostgreSQL"
  (cd "$BUILD" && QT_QPA_PLATFORM=offscreen QUELMO_TEST_PG="$QUELMO_TEST_PG" ctest --output-on-failure -j"$JOBS")
fi
