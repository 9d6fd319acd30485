# Sourced by ./run and ./test: installs, on a Debian machine, whatever the
# build and the tests need and is not there yet.

SERIES_PACKAGES=(
  g++ cmake pkg-config make
  liballegro4-dev      # the game library, API 4.2
  libgtest-dev         # unit and real-window tests
  xvfb xfonts-base x11-xkb-utils   # real windows for the tests
  libx11-dev libxtst-dev          # keys through XTEST, screen read-back
  libpng-dev           # the README's pictures of the programs
)

ensure_packages() {
  local missing=()
  local p
  for p in "${SERIES_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure_build [build dir] [cmake options...]: build/ by default.
configure_build() {
  local dir=${1:-build}
  if [ $# -gt 0 ]; then shift; fi
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "$@"
}
