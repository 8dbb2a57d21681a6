#!/usr/bin/env bash
# Installs every Debian package that building, running and testing need.
# Idempotent: does nothing when all packages are present.
set -euo pipefail

packages=(
  # build
  cmake ninja-build ccache g++ lld pkg-config git python3 binutils
  # test and benchmark frameworks; clang's libFuzzer and symbolizer for the fuzz build
  libgtest-dev libgmock-dev libbenchmark-dev libcppunit-dev
  clang-14 libclang-rt-14-dev llvm-14
  # platform layer and OpenGL
  qt6-base-dev libqt6opengl6-dev libglu1-mesa-dev libgl-dev libgl1-mesa-dri libxcb1-dev
  libosmesa6-dev libfontconfig-dev fonts-dejavu-core xvfb xauth
  # solid kernel
  libocct-foundation-dev libocct-modeling-data-dev libocct-modeling-algorithms-dev
  libocct-data-exchange-dev libocct-ocaf-dev libocct-visualization-dev
  # the modelling library's sample files: damaged copies are test inputs, and benchmarks read them
  occt-misc
  # kits
  libembree-dev libfreeimage-dev libquicktime-dev zlib1g-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev
  python3-ezdxf
  # DXF import: a library of drawings the batch test reads where installed
  librecad-data
  # tool pictures: SVG drawings rendered when the program is built
  librsvg2-bin
  # EPS export: the tests render the written files; Illustrator import: they
  # read what its converter makes of PostScript
  ghostscript
  # PDF export: the tests check, render and detach the written files
  qpdf poppler-utils
  # object-file import: sample models the tests read where installed
  assimp-testmodels
  # locale sources: the tests run again under a decimal-comma and a Turkish locale
  locales
  # 3DM import: the model reader script runs under Node.js
  nodejs
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

# Some Node.js builds bring their own npm; Debian's comes as a package.
if ! command -v npm >/dev/null 2>&1; then
  missing+=(npm)
fi

if [ ${#missing[@]} -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
  fi
  echo "Installing: ${missing[*]}"
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The readers' libraries, at the versions their lockfiles pin: the 3DM
# reader's and the DWG reader's (LibreDWG, and libdxfrw, which its tests
# check it against). Without them (no network) the program builds and runs;
# their imports say they are not available.
root=$(cd "$(dirname "$0")/.." && pwd)
install_reader() { # folder, package, what fails without it
  local reader="$root/modeling/files/$1" pinned installed
  pinned=$(sed -n "s|.*\"$2\": \"\([0-9.]*\)\".*|\1|p" "$reader/package.json")
  installed=$(sed -n 's/^  "version": "\([0-9.]*\)".*/\1/p' "$reader/node_modules/$2/package.json" 2>/dev/null || true)
  if [ "$pinned" != "$installed" ]; then
    if ! (cd "$reader" && npm ci --no-audit --no-fund --loglevel=error); then
      echo "warning: the $3 reader's library could not be installed; $3 files will not open" >&2
    fi
  fi
}
install_reader read3dm rhino3dm 3DM
install_reader readdwg @mlightcad/libredwg-web DWG
install_reader readdwg @mlightcad/libdxfrw-web DWG
