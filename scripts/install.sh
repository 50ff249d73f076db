#!/usr/bin/env bash
# Installs, with apt-get, whatever the build and the tests need and this machine lacks.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev libgl-dev
  libtiff-dev libzip-dev
  python3 python3-html5lib
  poppler-utils # pdfinfo: the print tests count the pages of the PDF files they print
  libxml2-utils # xmllint, the XML benchmark's comparison only
  # the fuzz preset: clang, libFuzzer and the sanitizers' runtimes, llvm-symbolizer for reports
  clang libclang-rt-14-dev llvm-14
  # screenshots of the program's windows: a virtual X server and ImageMagick's import
  xvfb imagemagick xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
as_root=()
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "Missing packages need root to install: run this script as root, or install: ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
fi
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
