#!/usr/bin/env bash
# Cross-builds the Qt modules the program uses (Core, Gui, Widgets,
# PrintSupport) for 64-bit Windows with MinGW-w64, from Debian's own qtbase
# source of the host's Qt version, into a cache folder outside the clone.
# The folder is keyed by that version and the configure line, and reused.
# Prints the Qt prefix on standard output, its progress on standard error.
# Downloads only from Debian's archive.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
configure_args=(-release -shared -nomake examples -nomake tests -no-opengl -no-dbus -no-icu
                -qt-zlib -qt-libpng -qt-libjpeg -qt-pcre -qt-harfbuzz -qt-doubleconversion
                -no-feature-sql -no-feature-network -no-feature-tabletevent)
key=$(printf '%s\n' "$version" "${configure_args[@]}" "$(sha256sum < "$here/cmake/mingw-w64.cmake")" |
      sha256sum | cut -c1-12)
cache=${VULTERO_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/vultero2}
prefix=$cache/qt-${version%%+*}-mingw-w64-$key
if [ -f "$prefix/.complete" ]; then
  echo "$prefix"
  exit 0
fi

# The host's own release, whose archive holds that version's source, and its
# multiarch folder, where the host Qt keeps its CMake files.
release=$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")
[ -n "$release" ] || { echo "no VERSION_CODENAME in /etc/os-release: which Debian is this?" >&2; exit 1; }
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH)

work=$cache/qt-build-$key
rm -rf "$work" "$prefix"
mkdir -p "$work/apt/lists/partial" "$work/apt/parts"
# A private source list: the machine's own apt settings stay untouched.
cat > "$work/apt/sources.list" <<LIST
deb-src http://deb.debian.org/debian $release main
deb-src http://deb.debian.org/debian $release-updates main
deb-src http://deb.debian.org/debian-security $release-security main
LIST
apt_private=(-o "Dir::Etc::SourceList=$work/apt/sources.list" -o "Dir::Etc::SourceParts=$work/apt/parts"
             -o "Dir::State::Lists=$work/apt/lists")
# apt's download user cannot enter a folder under root's home.
[ "$(id -u)" -ne 0 ] || apt_private+=(-o APT::Sandbox::User=root)
echo "fetching Debian's source of qtbase $version" >&2
apt-get -qq "${apt_private[@]}" update
(cd "$work" && apt-get -qq "${apt_private[@]}" source --download-only "qt6-base=$version" >/dev/null)
(cd "$work" && dpkg-source --no-check -x qt6-base_*.dsc source >"$work/unpack.log" 2>&1) ||
  { cat "$work/unpack.log" >&2; exit 1; }

echo "building Qt for Windows into $prefix (about 20 minutes on 2 cores; the log is $work/build.log)" >&2
mkdir -p "$work/build"
(
  cd "$work/build"
  "$work/source/configure" -prefix "$prefix" "${configure_args[@]}" -qt-host-path /usr -- -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/cmake/mingw-w64.cmake" \
    -DQT_HOST_PATH_CMAKE_DIR="/usr/lib/$multiarch/cmake"
  cmake --build . --parallel
  cmake --install .
) >"$work/build.log" 2>&1 || { tail -n 40 "$work/build.log" >&2; echo "the Qt build failed; see $work/build.log" >&2; exit 1; }
# The licences the installer carries, and Qt's Italian texts where the
# Windows Qt looks for them (the same file as on Debian).
cp -r "$work/source/LICENSES" "$prefix/licenses"
mkdir -p "$prefix/translations"
cp /usr/share/qt6/translations/qtbase_it.qm "$prefix/translations/"
touch "$prefix/.complete"
rm -rf "$work"
echo "$prefix"
