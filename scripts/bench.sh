#!/usr/bin/env bash
# Sets up this machine, builds, and runs the whole benchmark program on SQLite; with --postgres on
# a PostgreSQL 15 server started here for the run (or the one QUELMO_TEST_PG names) instead. Other
# arguments go to the program (for example --benchmark_filter=BM_Revenue).
set -euo pipefail
cd "$(dirname "$0")/.."
POSTGRES=0
ARGS=()
for a in "$@"; do
  if [ "$a" = "--postgres" ]; then POSTGRES=1; else ARGS+=("$a"); fi
done
WITH_POSTGRES=$POSTGRES scripts/install-deps.sh
. scripts/postgres-env.sh
if [ "$POSTGRES" = "1" ]; then start_postgres_for "nothing was built or run"; fi
# Three repetitions of every benchmark, of which the closing table takes the median: one run
# disturbed by the machine does not decide a ratio. Arguments given here come later and win.
ARGS=(--benchmark_repetitions=3 --benchmark_display_aggregates_only=true ${ARGS[@]+"${ARGS[@]}"})
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target quelmo_bench
if [ "$POSTGRES" = "1" ]; then
  echo "== benchmarks on PostgreSQL"
  QT_QPA_PLATFORM=offscreen QUELMO_TEST_PG="$QUELMO_TEST_PG" "$BUILD/bench/quelmo_bench" ${ARGS[@]+"${ARGS[@]}"}
else
  echo "== benchmarks on SQLite"
  # The SQLite run must not reach a server named for the tests.
  env -u QUELMO_TEST_PG QT_QPA_PLATFORM=offscreen "$BUILD/bench/quelmo_bench" ${ARGS[@]+"${ARGS[@]}"}
fi
