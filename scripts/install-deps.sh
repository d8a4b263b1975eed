#!/usr/bin/env bash
# Installs every Debian package Corvelle needs to build, run, test and benchmark.
# This is the one list: anything installed by hand elsewhere does not exist on the next machine.
set -euo pipefail

PACKAGES=(
  # toolchain
  g++ cmake ninja-build pkg-config ccache make
  # Qt 6
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools
  qt6-multimedia-dev qt6-svg-dev qt6-image-formats-plugins qt6-qpa-plugins
  libqt6svg6 libqt6opengl6-dev libgl-dev libvulkan-dev
  qtkeychain-qt6-dev
  # tag database and media
  libimage-exiftool-perl libraw-dev libffmpegthumbnailer-dev libavutil-dev libavformat-dev
  # places: the towns of the gazetteer (GeoNames) for addresses from positions and back
  libtimezonemap-data
  # places: the table of countries and their codes (ISO 3166-1), read at run time
  iso-codes
  # the offline base map: Natural Earth land, lakes and borders, and the Blue Marble picture
  marble-qt-data
  # icon theme the symbol map points into
  adwaita-icon-theme hicolor-icon-theme
  # tests: the accessibility bus and a reader of it (a test reads the menu items' descriptions there)
  at-spi2-core python3-pyatspi
  # desktop integration used at run time
  dbus dbus-x11 xdg-utils desktop-file-utils shared-mime-info
  # the Debian package (`make package`), the checks of the package and of its software-centre description
  dpkg-dev appstream lintian
  # tests and benchmarks: fixture generation, reference tools, a secret service for the keychain
  ffmpeg ffmpegthumbnailer imagemagick gnome-keyring xvfb xauth
  # tests: independent readers of the exported tracks (an XML checker, a GPS format converter)
  libxml2-utils gpsbabel
  # using the running program by hand under a virtual screen: a window manager, and a driver of
  # the mouse and keyboard
  openbox xdotool
  # tests: the locale sources from which a test builds a legacy-encoding locale (localedef)
  locales
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
