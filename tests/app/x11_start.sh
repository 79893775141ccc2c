#!/usr/bin/env bash
# The program starts on a real X server and paints its dashboard, drawing with
# OpenGL through GLX as on a desktop: the graphics driver loads on a thread of
# its own while the window is built, and this run must neither hang nor crash
# on that. Every other test runs offscreen, where no driver is loaded.
#   x11_start.sh PROGRAM
set -euo pipefail
program=$1
work=$(mktemp -d)
xvfb=
app=
cleanup() {
  [[ -n $app ]] && kill "$app" 2>/dev/null
  [[ -n $xvfb ]] && kill "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# A display of its own: Xvfb picks a free number and writes it to fd 3, so
# that tests running side by side never share one.
Xvfb -displayfd 3 -screen 0 1024x700x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [[ -s $work/display ]] && break; sleep 0.1; done
if [[ ! -s $work/display ]]; then
  echo "Xvfb did not start:" >&2
  cat "$work/xvfb.log" >&2
  exit 1
fi

# The render loop reports each frame it has drawn and swapped, the dashboard
# when its figures are in.
DISPLAY=:$(cat "$work/display") QT_QPA_PLATFORM=xcb HOME=$work \
  XDG_DATA_HOME=$work/data XDG_CONFIG_HOME=$work/config XDG_CACHE_HOME=$work/cache \
  QT_LOGGING_RULES=$'qt.scenegraph.time.renderloop.debug=true\ntellivan.reports.dashboard.debug=true' \
  "$program" 2>"$work/log" &
app=$!

# A frame drawn after the figures came in is the painted dashboard.
for _ in $(seq 300); do
  if ! kill -0 "$app" 2>/dev/null; then
    status=0
    wait "$app" || status=$?
    app=
    echo "The program ended with status $status before painting its dashboard:" >&2
    cat "$work/log" >&2
    exit 1
  fi
  if sed -n '/figures loaded/,$p' "$work/log" | grep -q 'frame rendered'; then
    echo "The dashboard was painted on X11."
    exit 0
  fi
  sleep 0.1
done
echo "No painted dashboard after 30 s:" >&2
cat "$work/log" >&2
exit 1
