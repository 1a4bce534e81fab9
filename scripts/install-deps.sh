#!/usr/bin/env bash
# Installs every Debian package that the build, the tests and the windows need.
# Runs apt-get only when something is missing, through sudo when not root.
# With --fuzz also what the fuzz targets need.
set -euo pipefail

packages=(
  g++ cmake make ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  libgtest-dev googletest libbenchmark-dev
  fonts-dejavu-core fonts-liberation2
  poppler-utils xvfb xauth
  desktop-file-utils appstream lintian dpkg-dev file
  # the sheet program: test file, QR codes, scans, charts; zbarimg checks QR codes in tests
  libqt6sql6-sqlite libsqlite3-dev libzxing-dev libopencv-core-dev libopencv-imgproc-dev
  libpoppler-qt6-dev qt6-charts-dev libqt6opengl6-dev qt6-image-formats-plugins zbar-tools
  # the scan maker writes 1-bit G4 TIFFs as copiers do; the reader decodes PNG and TIFF itself
  libtiff-dev libpng-dev
  # the reader takes a scanner PDF's page images out of the file (qpdf), decodes JPEG straight to grey and JBIG2
  libqpdf-dev libturbojpeg0-dev zlib1g-dev libjbig2dec0-dev
  # the tests make scanner-style PDFs (one JPEG image a page; JPEG 2000 pages written by Pillow)
  img2pdf python3-pil
  # Qt's own dialogs in German
  qt6-translations-l10n
  # results as a spreadsheet; the tests read it back with openpyxl and import the CSV with LibreOffice
  libxlsxwriter-dev python3-openpyxl libreoffice-calc-nogui
)

# The fuzzers need clang with its libFuzzer runtime.
if [ "${1:-}" = "--fuzz" ]; then
  packages+=(clang libclang-rt-14-dev)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
if [ "$(id -u)" -eq 0 ]; then
  sudo_cmd=()
else
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
