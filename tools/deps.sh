# Sourced by ./run, ./test and tools/readme-pictures: installs, on a Debian
# machine, whatever the command needs and is not there yet, and configures
# the build.

# Building and running a program.
RUN_PACKAGES=(
  g++ cmake pkg-config make
  liballegro4-dev      # the game library, API 4.2 (brings libx11-dev too)
)

# Only the tests and the README's pictures need these.
TEST_PACKAGES=(
  libgtest-dev         # unit and real-window tests
  xvfb xfonts-base x11-xkb-utils   # real windows for the tests
  libxtst-dev          # keys through XTEST
  libpng-dev           # the README's pictures of the programs
)

# installed package: true when dpkg has it installed.
installed() {
  dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"
}

# ensure_packages package...: installs those not installed yet.
ensure_packages() {
  local missing=()
  local p
  for p in "$@"; do
    installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0

  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo > /dev/null; then
      echo "Missing: ${missing[*]}" >&2
      echo "Installing them needs root: run this as root, or install sudo first." >&2
      return 1
    fi
    sudo=(sudo)
  fi
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
}

# configure_build [build dir] [cmake options...]: build/ by default. The
# tests are built only where an option asks for them (BUILD_TESTING=ON),
# and a build directory keeps that choice until one asks otherwise.
configure_build() {
  local dir=${1:-build}
  if [ $# -gt 0 ]; then shift; fi
  cmake -S . -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}
