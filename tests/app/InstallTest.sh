#!/usr/bin/env bash
# Installs the game into a folder of its own as a Linux desktop would have it, checks the
# desktop entry, the metainfo and the manual pages with the desktop's own validators and man,
# and starts the installed program to see that it finds its modules and themes, and says so
# when a module or every theme is missing. A build configured with other folders for the game's
# program and data (as Debian's games live) is checked to look for its modules and themes where
# it installs them.
set -euo pipefail
build=$1
version=$2
source=$3
IFS=';' read -r -a icon_sizes <<<"$4"
prefix=$(mktemp -d)
home=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill -9 "$pid" 2>/dev/null || true
  rm -rf "$prefix" "$home"
}
trap cleanup EXIT

cmake --install "$build" --prefix "$prefix" >/dev/null
id=$(basename "$prefix"/share/applications/*.desktop .desktop)
expected=(
  bin/orvi
  share/applications/$id.desktop
  share/metainfo/$id.metainfo.xml
  share/orvi3d/lang/OrviENU.rcc share/orvi3d/lang/OrviDEU.rcc share/orvi3d/lang/OrviRUS.rcc
  share/orvi3d/lang/OrviENU/manual.html share/orvi3d/lang/OrviDEU/manual.html
  share/orvi3d/lang/OrviRUS/manual.html
  share/man/man6/orvi.6
)
themes=$(sed -n 's/.*kThemes = {\(.*\)};.*/\1/p' "$source/assets/AssetCatalogue.h" | tr -d '" ' | tr ',' ' ')
[ -n "$themes" ] || { echo "the themes could not be read from AssetCatalogue.h"; exit 1; }
for theme in $themes; do
  expected+=("share/orvi3d/themes/$theme.theme")
done
for size in "${icon_sizes[@]}"; do
  expected+=("share/icons/hicolor/${size}x${size}/apps/$id.png")
done
for file in "${expected[@]}"; do
  [ -s "$prefix/$file" ] || { echo "not installed: $file"; exit 1; }
done
for size in "${icon_sizes[@]}"; do
  got=$(identify -format '%wx%h' "$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png")
  [ "$got" = "${size}x${size}" ] || { echo "icon of ${size}x${size} is $got"; exit 1; }
done
desktop-file-validate "$prefix/share/applications/$id.desktop"
appstreamcli validate --no-net "$prefix/share/metainfo/$id.metainfo.xml"
grep -q "^Icon=$id$" "$prefix/share/applications/$id.desktop"
# The entry and the server's unit name the programs where this install put them: the prefix's
# bin need not be on PATH.
grep -qxF "Exec=$prefix/bin/orvi" "$prefix/share/applications/$id.desktop" ||
  { echo "the desktop entry does not start $prefix/bin/orvi"; exit 1; }
if [ -e "$prefix/bin/orvi-scores" ]; then
  grep -q "^ExecStart=$prefix/bin/orvi-scores " "$prefix/lib/systemd/system/orvi-scores.service" ||
    { echo "the unit does not start $prefix/bin/orvi-scores"; exit 1; }
fi

# The manual pages render without a warning from man or groff, as lintian reads them.
for page in "$prefix"/share/man/man*/*; do
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "$page renders with warnings:"; echo "$warnings"; exit 1; }
done

# A player's install of the game alone brings nothing of the score server.
game_only=$(mktemp -d)
cmake --install "$build" --prefix "$game_only" --component game >/dev/null
[ -s "$game_only/bin/orvi" ] || { echo "the game's component has no program"; exit 1; }
server_files=$(find "$game_only" -path '*orvi-scores*')
rm -rf "$game_only"
[ -z "$server_files" ] || { echo "the game's component brings $server_files"; exit 1; }

# The server's component: the program, its manual page, its unit and the user the unit runs as,
# and nothing of the game.
if [ -e "$prefix/bin/orvi-scores" ]; then
  server_only=$(mktemp -d)
  cmake --install "$build" --prefix "$server_only" --component server >/dev/null
  for file in bin/orvi-scores share/man/man1/orvi-scores.1 lib/systemd/system/orvi-scores.service \
    lib/sysusers.d/orvi-scores.conf; do
    [ -s "$server_only/$file" ] || { echo "the server's component has no $file"; exit 1; }
  done
  game_files=$(find "$server_only" -path '*orvi3d*' -o -name orvi -o -name 'orvi.6*')
  unit_user=$(sed -n 's/^User=//p' "$server_only/lib/systemd/system/orvi-scores.service")
  sysusers_user=$(awk '$1 == "u" { print $2 }' "$server_only/lib/sysusers.d/orvi-scores.conf")
  rm -rf "$server_only"
  [ -z "$game_files" ] || { echo "the server's component brings $game_files"; exit 1; }
  [ -n "$unit_user" ] && [ "$unit_user" = "$sysusers_user" ] ||
    { echo "the unit runs as \"$unit_user\", the sysusers file makes \"$sysusers_user\""; exit 1; }
fi

# Other folders for the game's program and data: the program looks for its modules and themes,
# relative to itself and as a last resort at the full path, where the install puts them, and the
# manual page names the modules' folder. Only configured, as building the game twice would double the suite's time.
#   prefix      program folder  data folder          modules, relative to the program
cases=(
  "/usr         games           share/games/orvi3d   ../share/games/orvi3d/lang"
  "/usr/local   lib/games/orvi  share/games/orvi3d   ../../../share/games/orvi3d/lang"
  "/opt/orvi    bin             /srv/orvi/data       ../../../srv/orvi/data/lang"
)
for case in "${cases[@]}"; do
  read -r to bindir datadir relative <<<"$case"
  full=$datadir
  [[ $datadir = /* ]] || full=$to/$datadir
  other=$(mktemp -d)
  cmake -S "$source" -B "$other" -DORVI_TESTS=OFF -DORVI_SERVER=OFF -DCMAKE_INSTALL_PREFIX="$to" \
    -DORVI_GAME_BINDIR="$bindir" -DORVI_GAME_DATADIR="$datadir" >"$other/configure.log" 2>&1 ||
    { cat "$other/configure.log"; rm -rf "$other"; exit 1; }
  flags=$(grep -o 'ORVI_\(LANG\|THEME\)_[A-Z_]*=[^ ]*' "$other/compile_commands.json" | sort -u |
    tr -d '\\"')
  page=$(cat "$other/app/orvi.6")
  installs=$(cat "$other/app/cmake_install.cmake" "$other/lang/cmake_install.cmake" \
    "$other/assets/themes/cmake_install.cmake")
  rm -rf "$other"
  for flag in "ORVI_LANG_RELATIVE_DIR=$relative" "ORVI_LANG_DIR=$full/lang" \
    "ORVI_THEME_RELATIVE_DIR=${relative%/lang}/themes" "ORVI_THEME_DIR=$full/themes"; do
    grep -qxF "$flag" <<<"$flags" || { echo "$case: no $flag in"; echo "$flags"; exit 1; }
  done
  grep -qF "$full/lang/" <<<"$page" || { echo "$case: the manual page does not name $full/lang"; exit 1; }
  for destination in "$bindir" "$datadir/lang" "$datadir/themes"; do
    [[ $destination = /* ]] || destination="\${CMAKE_INSTALL_PREFIX}/$destination"
    grep -qF "DESTINATION \"$destination\"" <<<"$installs" ||
      { echo "$case: nothing is installed to $destination"; exit 1; }
  done
done

# Both programs tell their release without starting.
[ "$("$prefix/bin/orvi" --version)" = "orvi $version" ] ||
  { echo "orvi --version does not say $version"; exit 1; }
if [ -e "$prefix/bin/orvi-scores" ]; then
  [ "$("$prefix/bin/orvi-scores" --version)" = "orvi-scores $version" ] ||
    { echo "orvi-scores --version does not say $version"; exit 1; }
fi

# A later start of the installed program, in German, on no display at all.
mkdir -p "$home/Documents" "$home/.config/Orvi3D"
printf '[Cfg]\nfft=0\n' >"$home/.config/Orvi3D/orvi.conf"
printf '[Settings]\nLanguage=1\n' >"$home/Documents/Orvi.ini"
run() {
  HOME=$home XDG_CONFIG_HOME=$home/.config QT_QPA_PLATFORM=offscreen "$prefix/bin/orvi" \
    >"$home/out.log" 2>"$home/err.log" &
  pid=$!
}
run
sleep 3
if ! kill -0 "$pid" 2>/dev/null; then
  echo "the installed program did not keep running"
  cat "$home/err.log"
  exit 1
fi
kill -TERM "$pid"
status=0
wait "$pid" || status=$?
pid=
[ "$status" -eq 0 ] || { echo "the installed program ended with $status"; exit 1; }

# Starts the installed program without what it cannot start without (what), and expects it to
# end at once with a failure and the message `said` on its error output.
expect_refused_start() { # what said
  run
  status=0
  timeout 20 tail --pid="$pid" -f /dev/null || true
  wait "$pid" || status=$?
  pid=
  [ "$status" -ne 0 ] || { echo "a start without $1 reported success"; exit 1; }
  grep -q "$2" "$home/err.log" || { echo "no word of the missing $1:"; cat "$home/err.log"; exit 1; }
}

# Without its module the program ends at once, not silently.
rm "$prefix/share/orvi3d/lang/OrviDEU.rcc"
if [ -e /usr/local/share/orvi3d/lang/OrviDEU.rcc ] || [ -e /usr/share/orvi3d/lang/OrviDEU.rcc ]; then
  echo "a German module is installed on this machine; the missing-module start is not tried"
  exit 0
fi
expect_refused_start 'its module' 'OrviDEU'

# Without any theme the program ends at once too, and says it needs one.
cp "$prefix/share/orvi3d/lang/OrviENU.rcc" "$prefix/share/orvi3d/lang/OrviDEU.rcc"
rm "$prefix"/share/orvi3d/themes/*.theme
if ls /usr/local/share/orvi3d/themes/*.theme /usr/share/orvi3d/themes/*.theme >/dev/null 2>&1; then
  echo "themes are installed on this machine; the start without themes is not tried"
  exit 0
fi
expect_refused_start themes 'without a theme'
echo "installed, validated, started, and a missing module and missing themes reported"
