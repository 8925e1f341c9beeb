#!/usr/bin/env bash
# Makes the README's screenshots (docs/screenshots/*.png) from the real program: TamoTime runs
# under Xvfb with openbox on a copy of the shipped default files, opening the calendar and the
# biorhythm chart at start, then the settings window by a click on its button.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
scripts/deps.sh "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" imagemagick
cmake --preset default >/dev/null
cmake --build --preset default --target TamoTime

if [ "${1:-}" != "--inside" ]; then
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" --inside
fi

out="$PWD/docs/screenshots"
mkdir -p "$out"
work=$(mktemp -d)
pids=()
cleanup() { # TamoTime first (it saves into $work as it ends), then openbox
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    kill "${pids[i]}" 2>/dev/null || true
    wait "${pids[i]}" 2>/dev/null || true
  done
  rm -rf "$work"
}
trap cleanup EXIT

cp build/TamoTime "$work/"
cp data/TAMOtime.INI data/kakugen.txt data/holiday.txt data/schedule.dat data/memo.dat "$work/"
# Side by side, none covering another: the main window (line 1), the biorhythm chart (13) and
# the calendar (14); both open at start (24). The lines edited are plain ASCII in the CP932 file.
LC_ALL=C sed -i -e '1s/.*/300,300,6300,6000\r/' \
                -e '13s/^\("[0-9]*","[0-9]*","[0-9]*"\),.*/\1,9000,4800,3,300,6800\r/' \
                -e '14s/^[0-9]*,[0-9]*,[0-9]*,[0-9]*,/7200,300,5200,4400,/' \
                -e '24s/^[0-9]*,[0-9]*,/1,1,/' "$work/TAMOtime.INI"

openbox >/dev/null 2>&1 &
pids+=($!)
sleep 1
(cd "$work" && exec ./TamoTime) &
pids+=($!)

window() { xdotool search --sync --onlyvisible --name "$1" | head -1; }
shoot() { # window id, file name
  xdotool windowactivate --sync "$1" >/dev/null 2>&1 || xdotool windowraise "$1"
  sleep 1
  import -frame -window "$1" "$out/$2"
  echo "wrote docs/screenshots/$2"
}

main=$(timeout 20 bash -c "$(declare -f window); window 'TamoＴｉｍｅ'")
calendar=$(timeout 20 bash -c "$(declare -f window); window '^ Calendar'")
bio=$(timeout 20 bash -c "$(declare -f window); window '^ Biorythm'")
sleep 2
shoot "$main" main-window.png
shoot "$calendar" calendar.png
shoot "$bio" biorhythm.png

# The settings button is the small black square at the main window's top right.
width=$(xdotool getwindowgeometry --shell "$main" | sed -n 's/^WIDTH=//p')
xdotool mousemove --window "$main" $((width - 12)) 9 click 1
settings=$(timeout 20 bash -c "$(declare -f window); window 'TamoTime設定'")
sleep 1
xdotool mousemove --window "$settings" 30 12 click 1 # the first page, 表示項目
shoot "$settings" settings.png
