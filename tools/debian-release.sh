# Sourced by the checks that make Debian roots: what they share of a release.

# Debian's name for RELEASE, the code name: "Debian 12" for bookworm,
# "Debian 13" for trixie; fails on any other.
debian_name() {
  case $1 in
    bookworm) echo "Debian 12" ;;
    trixie) echo "Debian 13" ;;
    *) echo "unknown release $1: bookworm or trixie" >&2; return 1 ;;
  esac
}

# The release's number, as its packages' versions carry it: 12 for
# bookworm, 13 for trixie.
debian_number() {
  local name
  name=$(debian_name "$1") || return 1
  echo "${name#Debian }"
}

# The path of a minimal root of RELEASE holding apt, as a tar.gz, made with
# mmdebstrap the first time and kept in build/debian-base/ for every later
# run and every check. Run from the checkout's top folder. Its one source is
# the release's main archive: with the security archive as well, piuparts'
# purge on Debian 13 found /var/cache/debconf/tmp.ci left behind.
minimal_base() {
  local release=$1 base
  base=$PWD/build/debian-base/$1-apt.tar.gz
  if [ ! -f "$base" ]; then
    echo "building a minimal $(debian_name "$release") root (kept as $base)" >&2
    mkdir -p "$(dirname "$base")"
    rm -f "$base.part"
    # Callers take the path through $(...), where a failure does not end the
    # function by itself.
    mmdebstrap --quiet --variant=apt --mode=root --format=tar "$release" - \
      "deb http://deb.debian.org/debian $release main" | gzip -1 > "$base.part" || return 1
    mv "$base.part" "$base" || return 1
  fi
  echo "$base"
}
