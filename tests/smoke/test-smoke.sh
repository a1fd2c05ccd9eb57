#!/usr/bin/env bash
# Runs scripts/mssql-smoke against an SQLite database reached through ODBC: read-only and with
# --write it passes and leaves the database as it was; without a column the program uses it
# fails, naming the column. Arguments: the script, the program, SQLite's ODBC driver.
set -euo pipefail
smoke=$(realpath "$1")
tav=$(realpath "$2")
driver=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAILED: $*" >&2
  echo "--- report:" >&2
  cat "$work/report" >&2
  exit 1
}

"$tav" --create-demo-db "$work/hospital.db" --admissions 3 2>/dev/null
printf 'server:\ndb:%s\nodbc:%s\ndialect:sqlite\n' "$work/hospital.db" "$driver" >"$work/config.txt"
rows() { sqlite3 "$work/hospital.db" "SELECT (SELECT COUNT(*) FROM HIS_PHICCF4) || '/' || (SELECT COUNT(*) FROM HIS_PHICDRUGS)"; }
before=$(rows)

status=0
(cd "$work" && TAV_BINARY="$tav" "$smoke") >"$work/report" || status=$?
[ "$status" -eq 0 ] || fail "read-only smoke test exited with $status"
grep -q '^ok    connection$' "$work/report" || fail "no connection line"
grep -q '^ok    table HIS_PHICCF4 (.* columns, types compatible)$' "$work/report" || fail "no table line"
grep -q '^ok    query qry_RFA (no row asked for)$' "$work/report" || fail "no query line"
grep -q '^ok    server time ' "$work/report" || fail "no server time line"
grep -q 'insert into' "$work/report" && fail "the read-only run inserted"
grep -Eq '^[0-9]+ checks, 0 failed \(read only' "$work/report" || fail "no summary"

status=0
(cd "$work" && TAV_BINARY="$tav" "$smoke" --write) >"$work/report" || status=$?
[ "$status" -eq 0 ] || fail "smoke test --write exited with $status"
[ "$(grep -c '^ok    insert into ' "$work/report")" -eq 11 ] || fail "not every document table was inserted into and read back"
grep -q '^ok    rolled back' "$work/report" || fail "no rollback line"
[ "$(rows)" = "$before" ] || fail "rows stayed after the rollback: $before before, $(rows) after"

sqlite3 "$work/hospital.db" 'ALTER TABLE HIS_PHICOB DROP COLUMN EDC'
status=0
(cd "$work" && TAV_BINARY="$tav" "$smoke") >"$work/report" || status=$?
[ "$status" -eq 1 ] || fail "a missing column gave exit status $status"
grep -q '^FAIL  column HIS_PHICOB.EDC: missing$' "$work/report" || fail "the missing column is not named"
grep -Eq '^[0-9]+ checks, [1-9][0-9]* failed' "$work/report" || fail "the summary counts no failure"
echo "smoke test: passes, writes nothing that stays, names a missing column"
