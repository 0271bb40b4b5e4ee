#!/usr/bin/env bash
# Installs the Debian packages Orvi 3D needs to build, run and test.
# Does nothing when every package is already present.
#   scripts/deps.sh            packages for building, running and testing
#   scripts/deps.sh fuzz       adds the clang toolchain for the fuzz target
#   scripts/deps.sh sound      adds a PulseAudio server for the playback tests (not by default:
#                              on a PipeWire desktop it would replace pipewire-pulse)
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  qt6-base-dev qt6-base-dev-tools qt6-multimedia-dev libqt6multimedia6
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libgif-dev libgl-dev libxcb1-dev libxcb-shm0-dev
  xvfb xauth xdotool x11-utils imagemagick
  fonts-urw-base35 fonts-dejavu-core
  qt6-tools-dev libqt6uitools6 libqt6opengl6-dev qt6-translations-l10n
  gsoap libgsoap-dev libsqlite3-dev libpq-dev postgresql python3-zeep nodejs
  desktop-file-utils appstream
  g++-aarch64-linux-gnu clang
)
# The SOAP peers of the score tests run on Node.js with npm; a Node.js from elsewhere may bring
# its own npm, and Debian's would conflict with it.
command -v npm >/dev/null 2>&1 || packages+=(npm)
if [ "${1:-}" = fuzz ]; then
  packages+=(clang libclang-rt-14-dev)
fi
if [ "${1:-}" = sound ]; then
  packages+=(pulseaudio)
fi

missing=()
for p in "${packages[@]}"; do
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
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
