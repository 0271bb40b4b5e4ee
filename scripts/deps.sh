#!/usr/bin/env bash
# Installs the Debian packages Orvi 3D needs, by what is about to be done with it, and does
# nothing when every one of them is already present.
#   scripts/deps.sh game       building and running the game (`make run`)
#   scripts/deps.sh server     building the score server (`make scores-server`)
#   scripts/deps.sh test       all of the above, and what the tests run (`make test`, the default),
#                              among them a PulseAudio server and its recorder, which the playback
#                              tests start and stop on a socket of their own
#   scripts/deps.sh bench      building the game, the server and their benchmarks, and the games
#                              and the Wayland compositor the game is measured beside (`make bench`)
#   scripts/deps.sh clang      clang, for a build of everything but the tests (`make build-clang`)
#   scripts/deps.sh fuzz       the clang toolchain for the fuzz targets (`make fuzz`)
#   scripts/deps.sh deb        the tools that build and check the Debian packages (`make deb`)
#   scripts/deps.sh sound      only the PulseAudio server and recorder of the playback tests
# Several may be named at once. Only Debian's registry is used; the tests' SOAP peer comes from
# the npm registry, through its lockfile, when the tests are built (tests/support/peer).
set -euo pipefail

game=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimedia6
  qt6-tools-dev libqt6uitools6 libqt6opengl6-dev qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libgif-dev libgl-dev libxcb1-dev libxcb-shm0-dev libxcb-xinput-dev libzstd-dev
  libwayland-dev qt6-base-private-dev
  fonts-dejavu-core ca-certificates
)
server=(
  build-essential cmake ninja-build pkg-config
  gsoap libgsoap-dev libsqlite3-dev libpq-dev
)
test=(
  libgtest-dev libgmock-dev googletest
  xvfb xauth xdotool x11-utils imagemagick fonts-urw-base35 openbox wmctrl
  postgresql python3-zeep nodejs
  desktop-file-utils appstream man-db openssl nginx
  g++-aarch64-linux-gnu
  dbus-daemon at-spi2-core python3-pyatspi weston qt6-wayland
  pulseaudio pulseaudio-utils
)
bench=(libbenchmark-dev xvfb xauth x11-utils imagemagick xdotool openbox wmctrl python3 python3-xlib dbus-daemon
  five-or-more klines weston qt6-wayland)
clang=(clang)
fuzz=(clang libclang-rt-14-dev pkg-config libzstd-dev)
deb=(debhelper dpkg-dev fakeroot lintian)
sound=(pulseaudio pulseaudio-utils)

packages=()
for need in "${@:-test}"; do
  case "$need" in
    game) packages+=("${game[@]}") ;;
    server) packages+=("${server[@]}") ;;
    test)
      packages+=("${game[@]}" "${server[@]}" "${test[@]}")
      # The SOAP peers of the score tests run on Node.js with npm; a Node.js from elsewhere may
      # bring its own npm, and Debian's would conflict with it.
      command -v npm >/dev/null 2>&1 || packages+=(npm)
      ;;
    bench) packages+=("${game[@]}" "${server[@]}" "${bench[@]}") ;;
    clang) packages+=("${clang[@]}") ;;
    fuzz) packages+=("${fuzz[@]}") ;;
    deb) packages+=("${game[@]}" "${server[@]}" "${deb[@]}") ;;
    sound) packages+=("${sound[@]}") ;;
    *)
      echo "deps.sh: no set of packages is called '$need'" >&2
      exit 2
      ;;
  esac
done

missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  case "$status" in
    *"install ok installed"*) ;;
    *) missing+=("$p") ;;
  esac
done

[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing missing packages: ${missing[*]}"
sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)
export DEBIAN_FRONTEND=noninteractive
# Another apt-get (an unattended upgrade, a second build) may hold one of the package locks:
# wait for it rather than fail. dpkg's own lock honours apt's timeout; the package lists' and the
# download folder's locks do not, so a run that found one of them held is tried again.
apt_waiting() {
  local deadline=$((SECONDS + 600)) said
  said=$(mktemp)
  until "${sudo[@]}" apt-get -o DPkg::Lock::Timeout=600 "$@" 2>"$said"; do
    if ! grep -q 'Could not get lock' "$said" || [ $SECONDS -ge $deadline ]; then
      cat "$said" >&2
      rm -f "$said"
      return 1
    fi
    echo "$(grep -m1 'Could not get lock' "$said" | sed 's/^E: //'); waiting for it."
    sleep 5
  done
  cat "$said" >&2
  rm -f "$said"
}
apt_waiting update -qq
apt_waiting install -y -qq --no-install-recommends "${missing[@]}"

# The PulseAudio package turns on its own user service for every account. On a desktop whose
# sound goes through pipewire-pulse the two would fight over the same socket at the next login;
# the tests start their server themselves, so the service stays off where PipeWire serves.
if printf '%s\n' "${missing[@]}" | grep -qx pulseaudio &&
  dpkg-query -W -f='${Status}' pipewire-pulse 2>/dev/null | grep -q "install ok installed"; then
  "${sudo[@]}" systemctl --global mask pulseaudio.socket pulseaudio.service >/dev/null 2>&1 || true
fi
