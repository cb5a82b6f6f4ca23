#!/bin/sh
# Takes every picture of the README into docs/, without a display, from the
# demo skin that the build writes.
#   tools/make-screenshots.sh [BUILD]
# BUILD is the build folder, "build" by default; it needs the targets
# velkar_screenshot and velkar_demo_skin_files:
#   cmake --build build --target velkar_screenshot velkar_demo_skin_files
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$root/build"}
build=$(cd "$build" && pwd)
program="$build/velkar_screenshot"
skin="$build/demo-skin/demo.zrk"
docs="$root/docs"
for need in "$program" "$skin"; do
  if [ ! -e "$need" ]; then
    echo "make-screenshots.sh: $need is missing; build the targets velkar_screenshot and velkar_demo_skin_files" >&2
    exit 1
  fi
done
mkdir -p "$docs"
export QT_QPA_PLATFORM=offscreen

shot() {
  out="$docs/$1"
  shift
  "$program" "$out" "$@"
  echo "$out"
}

# The window at start-up, before a skin is open.
shot start.png ""
# The demo skin open and the element btn_exit ("Exit") selected.
shot main-window.png "$skin" Image09p
# btn_exit dragged under the player list: the list covers it, its outline shows.
shot outline-under-list.png "$skin" drag:Image09p:-500,150
# The Schedule page after the element btn_schedule was dragged there by 60,330.
shot drag-schedule.png "$skin" drag:Image05s:60,330
# The same drag seen on the Description page: the copy there has followed.
shot drag-description.png "$skin" drag:Image05s:60,330 Description
# The player view, after a click on the left piece of the menu bar.
shot player-view.png "$skin" Player-Sicht ImageLeft
# The Player page's background selected: the size fields show its size.
shot page-background.png "$skin" ImageP
# The Player page at 300 %, btn_schedule selected: each page pixel a 3 x 3 block.
shot zoom-300.png "$skin" Image05p zoom:3
# The about dialog.
shot about.png "" Form2
# The menu bar with "Bearbeiten" open, an element selected.
shot menu-bar.png "$skin" Image09p menubar:Bearbeiten
# The help window at the guide's section on the zoom.
shot help.png "" Hilfe:zoom

# Several selected: a rubber band over the row of buttons at the foot of
# "Player", its context menu, a snap guide while dragging, and "Elemente".
shot rubber-band.png "$skin" band:ImageP:88,300:240,40
shot context-menu.png "$skin" band:ImageP:88,300:240,40 menu:Image30p
shot snap-guide.png "$skin" hold:Image30p:40,3
shot element-list.png "$skin" wide Image32p filter:zoom
# Beside the image program: the preview mode with the pointer on btn_exit (its
# mo picture), and the skins opened last under "Öffnen"'s arrow.
shot preview-mode.png "$skin" wide preview:Image09p
shot recent-skins.png "$skin" recent
# Placing precisely: the rulers with two guides and the grid, the distances
# while "Zoom 1d" is held between its neighbours (equal gaps), and the lock marks in
# "Elemente" with the status bar's count.
shot rulers-guides.png "$skin" guide:V:336 guide:H:312 grid:8 Image31p
shot distances.png "$skin" hold:Image34p:0,2
shot lock-marks.png "$skin" wide lock:Image09p lock:Image30p hide:Image29p Image31p

# The question on closing after btn_exit was dragged and not saved.
shot save-question.png "$skin" drag:Image09p:40,20 Frage

# The error box of an opening: a copy of the demo skin whose "Stop" bitmap is gone.
work=$(mktemp -d "${TMPDIR:-/tmp}/velkar-shots.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -R "$build/demo-skin" "$work/skin"
stop=$(awk -F= '
  { sub(/\r$/, "") }
  /^\[/ { section = tolower($0) }
  section == "[btn_stop]" && $1 ~ /^[ \t]*bitmap_up[ \t]*$/ { v = $2; gsub(/^[ \t]+|[ \t]+$/, "", v); print v; exit }
' "$work/skin/demo.zrk")
if [ -z "$stop" ] || [ ! -f "$work/skin/$stop" ]; then
  echo "make-screenshots.sh: the demo skin names no bitmap_up file for btn_stop" >&2
  exit 1
fi
rm "$work/skin/$stop"
shot error-open.png "$work/skin/demo.zrk" Fehler

# The window "Skin prüfen" over a copy of the demo skin with a few faults:
# btn_stop moved onto btn_play, a missing mo bitmap, a misspelt key and a
# name in another case.
cp -R "$build/demo-skin" "$work/check"
awk '
  { sub(/\r$/, "") }
  /^\[/ { section = tolower($0) }
  section == "[btn_stop]" && /^position=/ { $0 = "position=100,312, 0, 0" }
  section == "[btn_exit]" && /^bitmap_mo=/ { $0 = "bitmap_mo=exit_gedrueckt.bmp" }
  section == "[btn_upload]" && /^bitmap_up=/ { $0 = "bitmap_up=Upload_Up.bmp" }
  section == "[btn_recording]" && /^bitmap_up=/ { printf "%s\r\n", $0; $0 = "bitmap_dn=recording_do.bmp" }
  { printf "%s\r\n", $0 }
' "$build/demo-skin/demo.zrk" > "$work/check/demo.zrk"
shot check-dialog.png "$work/check/demo.zrk" Pruefen CheckDialog1

# The panels beside the pages: "Eigenschaften" and "Skin-Text" of btn_exit, and
# "Probleme" of the same faulty copy as "Skin prüfen".
shot panel-properties.png "$skin" Image09p panel:Eigenschaften
shot panel-skin-text.png "$skin" Image09p panel:Skin-Text
shot panel-problems.png "$work/check/demo.zrk" panel:Probleme
