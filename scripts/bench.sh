#!/usr/bin/env bash
# The benchmark: builds in Release into build-bench/, writes the large file
# (100,000 products, 1,000,000 sales, 100,000 repairs; the same rows every
# time), times every screen's reads through DataManager against the bare
# statements on raw SQLite, the import and export against the sqlite3 shell,
# then the start-up to a painted dashboard against a
# bare Qt Quick Controls window under Xvfb. Not part of the tests.
#   bash scripts/bench.sh [ROUNDS [STARTS]]   (defaults 7 and 15)
set -euo pipefail
cd "$(dirname "$0")/.."
rounds=${1:-7}
starts=${2:-15}
bash scripts/setup.sh sqlite3 # the shell the import and export are compared with

dir=build-bench
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$dir" --target tellivan tellivan-bench tellivan-bench-bare
work=$PWD/$dir/large
bench=$dir/bench/tellivan-bench

"$bench" generate "$work"
"$bench" data "$work" "$rounds"
"$bench" dataio "$work" 3

# A display of its own: Xvfb picks a free number and writes it to fd 3.
displayfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x700x24 -nolisten tcp 3>"$displayfile" 2>/dev/null &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -f "$displayfile"' EXIT
for _ in $(seq 50); do [[ -s $displayfile ]] && break; sleep 0.1; done
export DISPLAY=:$(cat "$displayfile")
"$bench" startup "$PWD/$dir/src/tellivan" "$PWD/$dir/bench/tellivan-bench-bare" "$work" "$starts"
