#!/usr/bin/env bash
# Lints the QML module of the build in $1 (build/ by default) and fails on any
# warning that scripts/qmllint-known.txt does not list. The list holds the
# warnings the code had when the lint became a gate, one "file: warning" a
# line (line numbers left out, so that edits elsewhere in a file do not count
# as new); it only ever shrinks. With --update it is written afresh from the
# current warnings.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build
update=0
for arg in "$@"; do
  case "$arg" in
    --update) update=1 ;;
    *) dir=$arg ;;
  esac
done
known=scripts/qmllint-known.txt
root=$(pwd)/

# qmllint exits non-zero when it warns; the warnings themselves decide here.
output=$(cmake --build "$dir" --target tellivan_ui_qmllint 2>&1 || true)
current=$(printf '%s\n' "$output" | grep '^Warning: ' |
  sed -E "s#^Warning: ${root}##; s#^([^:]+):[0-9]+:[0-9]+: #\1: #" | LC_ALL=C sort || true)

if ((update)); then
  printf '%s\n' "$current" | grep -v '^$' >"$known" || true
  echo "qmllint: $(grep -c . "$known" || true) known warnings written to $known"
  exit 0
fi

new=$(LC_ALL=C comm -23 <(printf '%s\n' "$current" | grep -v '^$' || true) <(LC_ALL=C sort "$known"))
if [[ -n "$new" ]]; then
  echo "qmllint: warnings that $known does not list:" >&2
  printf '%s\n' "$new" >&2
  exit 1
fi
echo "qmllint: no new warnings"
