#!/usr/bin/env bash
# Sets up this machine, builds, creates the embedded database with a demonstration company (once),
# and starts the sales terminal as its first user.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
BUILD=${BUILD_DIR:-build}
cmake -S . -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELMO_BUILD_TESTS=OFF -DQUELMO_BUILD_BENCH=OFF >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target tovrin quelmo-db quelmo_vansim
"$BUILD/tools/quelmo-db" create --company 01 --user admin --name 관리자 --demo
# The demonstration shop pays by card through the simulator and prints into a file.
HOME_DIR=${QUELMO_HOME:-$HOME/.local/share/quelmo}
INI="$HOME_DIR/Quelmo.ini"
grep -q '^\[VAN\]' "$INI" || printf '\n[VAN]\nLIBRARY=%s\n' "$(cd "$BUILD" && pwd)/tools/vansim/libquelmo-vansim.so" >> "$INI"
grep -q '^\[PRINTER\]' "$INI" || printf '\n[PRINTER]\nRECEIPTFILE=%s\n' "$HOME_DIR/receipts.prn" >> "$INI"
exec "$BUILD/terminal/app/tovrin" "01,admin,관리자,S"
