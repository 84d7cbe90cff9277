#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, and any named on
# the command line, when they are missing. Without root it prints the one
# command that would install them and fails.
set -euo pipefail

packages=(
  g++ clang libclang-rt-14-dev cmake ninja-build make
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-translations-l10n fonts-liberation
  xvfb xdotool xclip dbus at-spi2-core python3-pyatspi orca
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$package")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Some packages are missing. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update
apt-get install -y --no-install-recommends "${missing[@]}"
