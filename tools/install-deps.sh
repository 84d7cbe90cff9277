#!/usr/bin/env bash
# Installs the Debian packages a task needs, when they are missing:
#   tools/install-deps.sh [build|test|clang|windows|PACKAGE] ...
# build: what building the program and its tests takes, and what it needs to
# run; test: the desktop checks' tools as well; clang: the sanitizer and
# fuzzing builds' compiler; windows: the cross build, its installer and Wine.
# Other words are package names. The names follow the Debian release in
# /etc/os-release, one of tools/debian-release.sh's. Without root it prints
# the one command that would install them, and fails.
set -euo pipefail
# shellcheck source=tools/debian-release.sh
. "$(dirname "${BASH_SOURCE[0]}")/debian-release.sh"

release=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
# An unknown release gets the newest release's names; any it lacks are
# named below before anything is installed.
llvm=$(debian_llvm "$release")

build=(g++ cmake ninja-build make libgtest-dev libgmock-dev libbenchmark-dev
       qt6-base-dev qt6-wayland qt6-translations-l10n fonts-liberation librsvg2-bin)
test=("${build[@]}" xvfb xdotool xclip dbus at-spi2-core python3-pyatspi orca weston imagemagick
      cups-daemon cups-client poppler-utils locales desktop-file-utils shared-mime-info)
clang=(clang "libclang-rt-$llvm-dev")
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

# The names this release's archive does not have, from the package lists
# (a minimal root has none until apt-get update).
unknown_names() {
  local name
  for name in "${missing[@]}"; do
    apt-cache show --no-all-versions "$name" >/dev/null 2>&1 || echo "$name"
  done
}
stop_on_unknown_names() {
  local unknown
  mapfile -t unknown < <(unknown_names)
  [ ${#unknown[@]} -eq 0 ] && return
  echo "This Debian release (${release:-unnamed}) has no packages named: ${unknown[*]}" >&2
  echo "Vultero2 knows the names of $(debian_known)." >&2
  exit 1
}

if [ "$(id -u)" -ne 0 ]; then
  stop_on_unknown_names
  echo "Some packages are missing. Install them with:" >&2
  echo "  sudo apt-get update && sudo apt-get install --no-install-recommends ${missing[*]}" >&2
  exit 1
fi

log=$(mktemp /tmp/vultero-apt-XXXXXX.log)
export DEBIAN_FRONTEND=noninteractive
echo "installing ${#missing[@]} Debian packages: ${missing[*]}"
echo "  reading the package lists"
if ! apt-get update >"$log" 2>&1; then
  tail -n 40 "$log" >&2
  echo "apt-get update failed; its whole output is in $log" >&2
  exit 1
fi
stop_on_unknown_names

# apt's own lines go to the log; the terminal gets a count of the packages
# downloaded, unpacked and set up, with what they pull in, as apt goes: a
# line every 25 packages, or sooner once 3 s have passed, and a line after
# 5 s in which apt printed nothing (a large download, a slow set-up). On a
# terminal, one line is rewritten instead. A loop of the shell's own: awk
# would be mawk on Debian, which reads a pipe a block at a time and so shows
# the counts only when apt is done.
progress() {
  local tty=$1 line="" partial="" words phase="" total=0 got=0 unpacked=0 set=0 shown=0 last=$SECONDS
  show() {  # show WHAT N
    if [ "$tty" = 1 ]; then
      [ -n "$phase" ] && [ "$phase" != "$1" ] && printf '\n'
      printf '\r  %s %d of %d packages ' "$1" "$2" "$total"
    elif [ $(($2 % 25)) -eq 0 ] || [ "$2" -eq "$total" ] || [ $((SECONDS - last)) -ge 3 ]; then
      printf '  %s %d of %d packages\n' "$1" "$2" "$total"
      shown=$2 last=$SECONDS
    fi
    phase=$1
  }
  still() {
    [ "$tty" = 0 ] && [ "$total" -gt 0 ] || return 0
    printf '  apt still working: %d downloaded, %d unpacked and %d set up of %d packages\n' \
      "$got" "$unpacked" "$set" "$total"
    last=$SECONDS
  }
  while :; do
    if IFS= read -r -t 5 line; then
      line=$partial$line partial=""
    elif [ $? -gt 128 ]; then  # 5 s without a whole line
      partial+=$line
      still
      continue
    else
      break
    fi
    case $line in
      *" newly installed, "*)
        read -r -a words <<<"$line"
        total=$((words[0] + words[2]))
        printf '  %d packages to download and set up\n' "$total" ;;
      Get:*) got=$((got + 1)); show downloaded "$got" ;;
      "Unpacking "*) unpacked=$((unpacked + 1)); show unpacked "$unpacked" ;;
      "Setting up "*) set=$((set + 1)); show "set up" "$set" ;;
      *) [ $((SECONDS - last)) -lt 3 ] || still ;;
    esac
  done
  if [ "$tty" = 1 ] && [ "$total" -gt 0 ]; then printf '\n'
  elif [ "$set" -gt 0 ] && [ "$shown" -ne "$set" ]; then printf '  set up %d packages\n' "$set"
  fi
}
tty=0
[ -t 1 ] && tty=1
set +e
apt-get install -y --no-install-recommends "${missing[@]}" 2>&1 | tee -a "$log" | progress "$tty"
status=${PIPESTATUS[0]}
set -e
if [ "$status" -ne 0 ]; then
  tail -n 40 "$log" >&2
  echo "apt-get install failed; its whole output is in $log" >&2
  exit 1
fi
rm -f "$log"
