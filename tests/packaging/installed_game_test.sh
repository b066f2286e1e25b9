#!/usr/bin/env bash
# Installs the game into a scratch folder (cmake --install, or the Debian package unpacked
# with dpkg -x, its fonts-dejavu-core dependency standing in as the machine's fonts), checks
# what a desktop expects of it, and plays a few headless frames with the installed binary
# from another working folder.
# Usage: installed_game_test.sh install BUILD SOURCE VERSION APP_ID all|resources
#        installed_game_test.sh deb PACKAGES SOURCE VERSION APP_ID all|resources
#   (PACKAGES: the folder scripts/package made them in; the last: which folders of the build
#   machine the binary must not name)
set -euo pipefail
how=$1 build=$2 source=$3 version=$4 id=$5 paths_check=$6

work=$(mktemp -d "${TMPDIR:-/tmp}/pelotrix-installed-XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

usr=$work/root/usr
if [ "$how" = install ]; then
  cmake --install "$build" --prefix "$usr" --component game >/dev/null
  game=$usr/bin/pelotrix data=$usr/share/pelotrix
  fonts=("$data"/fonts/DejaVuSans.ttf "$data"/fonts/DejaVuSans-Bold.ttf "$data"/fonts/LICENSE)
  for font in "${fonts[@]}"; do [ -f "$font" ] && [ ! -L "$font" ] || fail "not installed: $font"; done
else
  deb=$build/pelotrix_"$version"_amd64.deb
  [ -f "$deb" ] || fail "no $deb"
  depends=$(dpkg-deb -f "$deb" Depends)
  echo "Depends: $depends"
  grep -q "libsdl2-2.0-0" <<<"$depends" || fail "Depends lacks SDL: $depends"
  grep -q "fonts-dejavu-core" <<<"$depends" || fail "Depends lacks the fonts: $depends"
  dpkg -x "$deb" "$work/root"
  game=$usr/games/pelotrix data=$usr/share/games/pelotrix
  # The package links the fonts of fonts-dejavu-core, which the machine has installed.
  ln -s /usr/share/fonts "$usr/share/fonts"
  for font in DejaVuSans.ttf DejaVuSans-Bold.ttf; do
    [ "$(readlink "$data/fonts/$font")" = "../../../fonts/truetype/dejavu/$font" ] || fail "$font is no link to the system's"
  done
  if find "$work/root" -name '*.ttf' -type f | grep .; then fail "the package carries fonts of its own"; fi
fi

for file in "$game" "$data/Localization/en.json" "$data/layouts/MainMenu.json" "$usr/share/applications/$id.desktop" \
    "$usr/share/metainfo/$id.metainfo.xml" "$usr/share/icons/hicolor/scalable/apps/$id.svg" \
    "$usr/share/icons/hicolor/256x256/apps/$id.png" "$usr/share/man/man6/pelotrix.6.gz"; do
  [ -f "$file" ] || fail "not installed: $file"
done
file "$usr/share/icons/hicolor/256x256/apps/$id.png" | grep -q "256 x 256" || fail "the PNG icon is not 256 px"
desktop-file-validate "$usr/share/applications/$id.desktop"
appstreamcli validate --no-net --explain "$usr/share/metainfo/$id.metainfo.xml"
grep -qx "Icon=$id" "$usr/share/applications/$id.desktop" || fail "the desktop entry names another icon"

# Sanitizers keep the source places of their checks: there, only the resource folders are looked for.
patterns=(-e "$source" -e "$build")
[ "$paths_check" = all ] || patterns=(-e "$source/resources" -e "$build/resources")
if strings "$game" | grep -F "${patterns[@]}"; then
  fail "the binary names folders of the build machine"
fi

[ "$("$game" --version)" = "pelotrix $version" ] || fail "--version"

# From elsewhere, with the default data folder of a fresh user whose settings name a server
# that is not there (its connection errors are expected, nothing else is).
mkdir -p "$work/elsewhere" "$work/home/config/pelotrix"
echo "ranking-url = https://127.0.0.1:9  # nobody listens" >"$work/home/config/pelotrix/pelotrix.conf"
cd "$work/elsewhere"
HOME="$work/home" XDG_DATA_HOME="$work/home/data" XDG_CONFIG_HOME="$work/home/config" \
  XDG_CONFIG_DIRS="$work/root/etc/xdg" "$game" --headless --frames 30 --country kenya \
  >"$work/run.log" 2>&1 || { cat "$work/run.log"; fail "the installed game did not run"; }
log=$work/home/data/zarvo/pelotrix/pelotrix.log
grep -qF "Resources: $data" "$log" || { cat "$log"; fail "resources not found"; }
grep -qF "Ranking server: https://127.0.0.1:9" "$log" || { cat "$log"; fail "the player's settings were not read"; }
[ -s "$work/home/data/zarvo/pelotrix/prefs.sqlite" ] || fail "no preferences written"
[ -s "$work/home/data/zarvo/pelotrix/current_leaderboard.txt" ] || fail "no league written"
if grep -iE "\[(warning|error)\]" "$log" | grep -v "Failed to connect"; then
  fail "the run logged problems"
fi

# Pointed elsewhere, it says where it looked instead of opening a blank screen.
if PELOTRIX_RESOURCE_DIR="$work/none" "$game" --headless --frames 1 --data-dir "$work/d" >"$work/bad.log" 2>&1; then
  fail "ran without resources"
fi
grep -qF "Resources not found in $work/none" "$work/bad.log" || { cat "$work/bad.log"; fail "no clear error"; }
