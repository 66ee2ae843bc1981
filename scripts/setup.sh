#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the demo need.
# Idempotent: when everything is present it returns at once without touching apt.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config
  juce-modules-source
  libasound2-dev libfreetype-dev libx11-dev libxext-dev libxrandr-dev
  libxinerama-dev libxcursor-dev libpng-dev libjpeg-dev zlib1g-dev
  # The embedded artwork is compressed with zstd.
  libzstd-dev
  libgtest-dev libgmock-dev libbenchmark-dev libsndfile1-dev
  libplplot-dev plplot-driver-cairo
  liblilv-dev lilv-utils lv2-dev sordi
  fonts-dejavu-core xvfb xauth
  # The user manual: Markdown to PDF at build time; poppler-utils reads it back in tests.
  python3-markdown weasyprint poppler-utils
  # The Debian package and its test.
  dpkg-dev file help2man lintian man-db
  # The style check.
  clang-format
  # The sanitizer and fuzz build (scripts/sanitize.sh): clang with its sanitizer and libFuzzer
  # run-time libraries, and lld, which links the instrumented programs many times faster.
  clang libclang-rt-14-dev lld
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -qE 'install ok (installed|triggers-pending|triggers-awaited)'; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
# No recommends: the JUCE package recommends a third-party copy of the plug-in
# interface headers that must never be picked up instead of our own.
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
