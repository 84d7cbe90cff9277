# Sourced by tools/install-deps.sh and by the checks that make Debian roots:
# what they share of a release.

# The Debian releases the project builds on, oldest first: the code name,
# the number and the version of LLVM whose Clang the release ships.
debian_releases=(
  "bookworm 12 14"
  "trixie 13 19"
)

# WORD... in a sentence: "a", "a or b", "a, b or c" for CONJUNCTION "or".
in_words() {  # in_words CONJUNCTION WORD...
  local conjunction=$1 text=$2
  shift 2
  while [ $# -gt 1 ]; do text+=", $1"; shift; done
  [ $# -eq 0 ] || text+=" $conjunction $1"
  echo "$text"
}

# The release's line of debian_releases, or a failure for one not listed.
debian_release() {
  local line
  for line in "${debian_releases[@]}"; do
    [ "${line%% *}" != "$1" ] || { echo "$line"; return 0; }
  done
  return 1
}

# Debian's name for RELEASE, the code name: "Debian 12" for bookworm,
# "Debian 13" for trixie; fails on any other.
debian_name() {
  local line name number llvm names=()
  if ! line=$(debian_release "$1"); then
    for line in "${debian_releases[@]}"; do names+=("${line%% *}"); done
    echo "unknown release $1: $(in_words or "${names[@]}")" >&2
    return 1
  fi
  read -r name number llvm <<<"$line"
  echo "Debian $number"
}

# The release's number, as its packages' versions carry it: 12 for
# bookworm, 13 for trixie.
debian_number() {
  local name
  name=$(debian_name "$1") || return 1
  echo "${name#Debian }"
}

# The LLVM of RELEASE's Clang: 14 for bookworm, 19 for trixie; the newest
# release's for one not listed.
debian_llvm() {
  local line name number llvm
  line=$(debian_release "$1") || line=${debian_releases[-1]}
  read -r name number llvm <<<"$line"
  echo "$llvm"
}

# The releases as a sentence names them: "Debian 12 (bookworm) and 13 (trixie)".
debian_known() {
  local line name number llvm known=()
  for line in "${debian_releases[@]}"; do
    read -r name number llvm <<<"$line"
    known+=("$number ($name)")
  done
  echo "Debian $(in_words and "${known[@]}")"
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
