# Sourced by the scripts that run on PostgreSQL: start_postgres_for WHAT exports QUELMO_TEST_PG for
# a server started here, unless the variable names one already. On failure it says why and that
# WHAT was not done, and exits. Started before any build, so a machine that cannot run the server
# says so at once.
start_postgres_for() {
  [ -n "${QUELMO_TEST_PG:-}" ] && return 0
  local pgenv
  # eval "$(...)" would hide the script's failure behind eval's own success.
  if ! pgenv=$(scripts/start-postgres.sh) || [ -z "$pgenv" ]; then
    echo "$(basename "$0"): the PostgreSQL server could not be started (see above); $1." >&2
    exit 1
  fi
  eval "$pgenv"
  if [ -z "${QUELMO_TEST_PG:-}" ]; then
    echo "$(basename "$0"): scripts/start-postgres.sh named no server; $1." >&2
    exit 1
  fi
}
