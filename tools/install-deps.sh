#!/usr/bin/env bash
# Installs the Debian packages a task needs, when they are missing:
#   tools/install-deps.sh [build|test|clang|windows|PACKAGE] ...
# build: what building the program and its tests takes, and what it needs to
# run; test: the desktop checks' tools as well; clang: the sanitizer and
# fuzzing builds' compiler; windows: the cross build, its installer and Wine.
# Other words are package names. Without root it
# prints the one command that would install them, and fails.
set -euo pipefail

build=(g++ cmake ninja-build make libgtest-dev libgmock-dev libbenchmark-dev
       qt6-base-dev qt6-wayland qt6-translations-l10n fonts-liberation)
test=("${build[@]}" xvfb xdotool xclip dbus at-spi2-core python3-pyatspi orca weston imagemagick
      cups-daemon cups-client poppler-utils)
clang=(clang libclang-rt-14-dev)
windows=("${build[@]}" g++-mingw-w64-x86-64-posix wine wine64 nsis dpkg-dev imagemagick
         python3 xvfb xdotool xclip x11-utils)

packages=()
for word in "${@:-build}"; do
  case $word in
    build) packages+=("${build[@]}") ;;
    test) packages+=("${test[@]}") ;;
    clang) packages+=("${clang[@]}") ;;
    windows) packages+=("${windows[@]}") ;;
    *) packages+=("$word") ;;
  esac
done

# One dpkg-query for all: it runs before every build.
mapfile -t wanted < <(printf '%s\n' "${packages[@]}" | sort -u)
mapfile -t missing < <(comm -23 <(printf '%s\n' "${wanted[@]}") \
  <(dpkg-query -W -f='${Package}\t${Status}\n' "${wanted[@]}" 2>/dev/null |
    awk -F'\t' '$2 == "install ok installed" { print $1 }' | sort -u))
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
  echo "Some packages are missing. Install them with:" >&2
  echo "  sudo apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi
# One line instead of apt's progress; its whole output if it fails.
echo "installing ${#missing[@]} Debian packages: ${missing[*]}"
log=$(mktemp /tmp/vultero-apt-XXXXXX.log)
export DEBIAN_FRONTEND=noninteractive
if ! { apt-get update && apt-get install -y --no-install-recommends "${missing[@]}"; } >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "apt-get failed; its whole output is in $log" >&2
  exit 1
fi
rm -f "$log"
