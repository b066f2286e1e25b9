#!/usr/bin/env bash
# Installs the game into a scratch folder (cmake --install, or the Debian package unpacked
# with dpkg -x), checks what a desktop expects of it, and plays a few headless frames with
# the installed binary from another working folder.
# Usage: installed_game_test.sh install|deb BUILD SOURCE VERSION APP_ID all|resources
#   (the last: which folders of the build machine the binary must not name)
set -euo pipefail
how=$1 build=$2 source=$3 version=$4 id=$5 paths_check=$6

work=$(mktemp -d "${TMPDIR:-/tmp}/pelotrix-installed-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ "$how" = install ]; then
  cmake --install "$build" --prefix "$work/root/usr" --component game >/dev/null
else
  cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack"; }
  deb=$(ls "$work/out"/pelotrix_"$version"_amd64.deb) || fail "no pelotrix_${version}_amd64.deb"
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  grep -q "libsdl2-2.0-0" <<<"$depends" || fail "Depends lacks SDL: $depends"
  dpkg -x "$deb" "$work/root"
fi
usr=$work/root/usr

for file in bin/pelotrix share/pelotrix/Localization/en.json share/pelotrix/fonts/DejaVuSans.ttf \
    share/pelotrix/fonts/DejaVuSans-Bold.ttf share/pelotrix/fonts/LICENSE \
    share/applications/"$id".desktop share/metainfo/"$id".metainfo.xml \
    share/icons/hicolor/scalable/apps/"$id".svg share/icons/hicolor/256x256/apps/"$id".png \
    share/man/man6/pelotrix.6.gz; do
  [ -f "$usr/$file" ] || fail "not installed: $file"
done
file "$usr/share/icons/hicolor/256x256/apps/$id.png" | grep -q "256 x 256" || fail "the PNG icon is not 256 px"
desktop-file-validate "$usr/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$usr/share/metainfo/$id.metainfo.xml"
grep -qx "Icon=$id" "$usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"

# Sanitizers keep the source places of their checks: there, only the resource folders are looked for.
patterns=(-e "$source" -e "$build")
[ "$paths_check" = all ] || patterns=(-e "$source/resources" -e "$build/resources")
if strings "$usr/bin/pelotrix" | grep -F "${patterns[@]}"; then
  fail "the binary names folders of the build machine"
fi

[ "$("$usr/bin/pelotrix" --version)" = "pelotrix $version" ] || fail "--version"

# From elsewhere, with the default data folder of a fresh user.
mkdir "$work/elsewhere" "$work/home"
cd "$work/elsewhere"
HOME="$work/home" XDG_DATA_HOME="$work/home/data" "$usr/bin/pelotrix" --headless --frames 30 --country kenya \
  >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the installed game did not run"; }
data=$work/home/data/zarvo/pelotrix
grep -qF "Resources: $usr/share/pelotrix" "$data/pelotrix.log" || { cat "$data/pelotrix.log"; fail "resources not found"; }
[ -s "$data/prefs.sqlite" ] || fail "no preferences written in $data"
[ -s "$data/current_leaderboard.txt" ] || fail "no league written in $data"
# No ranking server runs here: its connection errors are expected, nothing else is.
if grep -iE "\[(warning|error)\]" "$data/pelotrix.log" | grep -v "Failed to connect"; then
  fail "the run logged problems"
fi

# Pointed elsewhere, it says where it looked instead of opening a blank screen.
if PELOTRIX_RESOURCE_DIR="$work/none" "$usr/bin/pelotrix" --headless --frames 1 --data-dir "$work/d" >"$work/bad.log" 2>&1; then
  fail "ran without resources"
fi
grep -qF "Resources not found in $work/none" "$work/bad.log" || { cat "$work/bad.log"; fail "no clear error"; }
