#!/usr/bin/env bash
# Takes every look of both programs on a fresh demonstration company:
#
#   take-looks.sh BUILD OUT [HOME]
#
# BUILD is a build folder (tools/quelmo-db, tests/tools/quelmo-screendump). OUT gets the looks
# (OUT/backoffice, OUT/terminal, with each program's output in OUT/*.log). The SQLite base folder,
# made afresh and removed again, is HOME, by default /tmp/quelmo-looks-home: the screens show its
# path (the place of an export), so looks to be compared are taken in the same one, one run at a
# time. Everything runs under a wall clock stopped at 2026-12-15 10:30:00, the
# moment the terminal tests stop their clock at, so that the demonstration history, the server's
# day and every time stamp are the same at every run. Exit status 1 when a program failed or a
# window the look drives did not open.
set -euo pipefail
build=$1 out=$2
clock="2026-12-15 10:30:00"
if [ "$#" -lt 3 ]; then
  exec 9>/tmp/quelmo-looks.lock
  flock 9
fi
export QUELMO_HOME="${3:-/tmp/quelmo-looks-home}" QT_QPA_PLATFORM=offscreen QUELMO_NO_OPEN=1 FAKETIME_DONT_FAKE_MONOTONIC=1
unset QUELMO_TEST_PG
rm -rf "$QUELMO_HOME" "$out/backoffice" "$out/terminal"
mkdir -p "$QUELMO_HOME"
status=0
faketime -f "$clock" "$build/tools/quelmo-db" create --company 01 --user admin --name 관리자 --demo >"$out/create.log" 2>&1 \
  || { echo "quelmo-db create failed (see $out/create.log)" >&2; exit 1; }
for program in backoffice terminal; do
  faketime -f "$clock" "$build/tests/tools/quelmo-screendump" "$program" "$out/$program" >"$out/$program.log" 2>&1 \
    || { echo "quelmo-screendump $program ended with status $? (see $out/$program.log)" >&2; status=1; }
done
rm -rf "$QUELMO_HOME"
if grep -rh '^  missing ' "$out/backoffice" "$out/terminal" >&2; then status=1; fi
exit $status
