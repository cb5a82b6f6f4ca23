#!/bin/sh
# Takes a picture of the main window for the documentation, without a display.
#   tools/screenshot.sh [OUT.png] [SKIN.zrk] [STEP...]
# OUT.png defaults to docs/main-window.png. Build first (the velkar_screenshot
# target); BUILD names the build folder, "build" by default.
# See tools/screenshot/main.cpp for the steps; tools/make-screenshots.sh takes
# every picture of the README.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-"$root/build"}
out=${1:-"$root/docs/main-window.png"}
[ $# -gt 0 ] && shift
program="$build/velkar_screenshot"
if [ ! -x "$program" ]; then
  echo "screenshot.sh: $program is missing; build the target velkar_screenshot first" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"
QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen} "$program" "$out" "$@"
echo "$out"
