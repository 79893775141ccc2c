#!/usr/bin/env bash
# Sets up, builds and runs every test headless. The data layer's tests run a
# second time under AddressSanitizer and UndefinedBehaviorSanitizer; the last
# test output is ctest's summary of the whole suite, followed only by the time
# each phase took.
#
# Both cores stay busy: the sanitized data layer builds and runs its tests
# beside the full build (its output is kept in build-asan/*.log and shown
# before the suite runs), and ctest runs as many tests at once as there are
# cores. Tests never share files or settings, so they may run in any order.
# The data layer's tests run on the file and, through TELLIVAN_TEST_PG, on a
# throwaway PostgreSQL server of this run (in both passes).
set -euo pipefail
cd "$(dirname "$0")/.."
export LANG=C.UTF-8 QT_QPA_PLATFORM=offscreen
jobs=$(nproc)
# A hung test fails on its own instead of holding the run; the whole-window
# layout test, the longest, takes a few minutes.
per_test_timeout=900

phases=()
begin=$SECONDS
# phase NAME SECONDS_FROM_START SECONDS_AT_END
phase() { phases+=("$(printf '%-40s %4dm%02ds   (from %dm%02ds)' "$1" $((($3 - $2) / 60)) $((($3 - $2) % 60)) \
  $((($2 - begin) / 60)) $((($2 - begin) % 60)))"); }
print_phases() {
  echo
  echo "== time per phase (wall clock; the sanitized pass runs beside the build)"
  printf '%s\n' "${phases[@]}"
  printf '%-40s %4dm%02ds\n' "whole run" $(((SECONDS - begin) / 60)) $(((SECONDS - begin) % 60))
}

t=$SECONDS
bash scripts/setup.sh
phase "set-up (packages)" "$t" "$SECONDS"

# A throwaway PostgreSQL server for the data layer's tests on the shop's
# server: a cluster in a temporary folder, owned by the postgres user (a
# cluster cannot belong to root, and CI runs as root), listening on a Unix
# socket in that folder and on no TCP port; stopped and removed at the end,
# whatever the tests did. Each test makes a database of its own on it.
pg_bin=/usr/lib/postgresql/15/bin
pg_dir=$(mktemp -d /tmp/tellivan-pg.XXXXXX)
as_pg=()
[[ $(id -u) -eq 0 ]] && as_pg=(runuser -u postgres --) && chown postgres "$pg_dir"
stop_server() {
  "${as_pg[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -m immediate -w stop >/dev/null 2>&1 || true
  rm -rf "$pg_dir"
}
trap stop_server EXIT
t=$SECONDS
"${as_pg[@]}" "$pg_bin/initdb" -D "$pg_dir/data" -A trust -U tellivan -E UTF8 --locale=C.UTF-8 --no-sync >"$pg_dir/initdb.log"
"${as_pg[@]}" "$pg_bin/pg_ctl" -D "$pg_dir/data" -w -l "$pg_dir/server.log" \
  -o "-k $pg_dir -c listen_addresses='' -c fsync=off -c max_connections=60" start >/dev/null
export TELLIVAN_TEST_PG="host=$pg_dir user=tellivan dbname=postgres"
phase "throwaway server" "$t" "$SECONDS"

echo "== data layer under AddressSanitizer and UndefinedBehaviorSanitizer (beside the build)"
mkdir -p build-asan
asan_status=build-asan/status
rm -f "$asan_status" build-asan/ctest.log
(
  s=$SECONDS
  status=0
  bash scripts/build.sh build-asan -DTELLIVAN_DATA_ONLY=ON -DTELLIVAN_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug \
    >build-asan/build.log 2>&1 || status=$?
  m=$SECONDS
  if ((status == 0)); then
    ASAN_OPTIONS=detect_leaks=1 ctest --test-dir build-asan --output-on-failure -j"$jobs" \
      --timeout "$per_test_timeout" >build-asan/ctest.log 2>&1 || status=$?
  fi
  echo "$status $s $m $SECONDS" >"$asan_status"
) &
asan=$!

echo "== whole suite: build"
t=$SECONDS
# Optimised as the program ships, without debug information: on two cores the
# debug information costs about a quarter of the compile time, and a failing
# test is stepped through in a developer's own build. The sanitized pass above
# keeps its debug information for its reports.
bash scripts/build.sh build "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -DNDEBUG"
phase "build" "$t" "$SECONDS"

echo "== QML lint"
t=$SECONDS
# A warning qmllint did not give before fails the run (see scripts/qmllint.sh).
lint_status=0
bash scripts/qmllint.sh build || lint_status=$?
phase "QML lint" "$t" "$SECONDS"

wait "$asan" || true
read -r status s m e <"$asan_status"
if [[ -f build-asan/ctest.log ]]; then cat build-asan/ctest.log; else cat build-asan/build.log; fi
phase "sanitized data layer: build" "$s" "$m"
phase "sanitized data layer: tests" "$m" "$e"
if ((status != 0)); then
  echo "The sanitized data layer failed (status $status); see build-asan/build.log and build-asan/ctest.log." >&2
  print_phases
  exit "$status"
fi

echo "== whole suite: tests"
t=$SECONDS
status=0
ctest --test-dir build --output-on-failure -j"$jobs" --timeout "$per_test_timeout" || status=$?
phase "tests" "$t" "$SECONDS"
print_phases
if ((status == 0 && lint_status != 0)); then
  echo "The QML lint found new warnings (listed above the tests)." >&2
  status=$lint_status
fi
exit "$status"
