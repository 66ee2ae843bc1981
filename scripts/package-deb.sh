#!/usr/bin/env bash
# Builds the Debian package uma-tq3_<version>_amd64.deb from a release build.
#
#   bash scripts/package-deb.sh             a release build of its own in build-package
#   bash scripts/package-deb.sh BUILD_DIR   packages an existing release build (CI reuses
#                                           the binaries its test run has just built)
#
# The package goes to BUILD_DIR/deb/; its path is the last line printed.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
build_dir=${1:-build-package}

if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DUMA_BUILD_TESTS=OFF -DUMA_BUILD_BENCHMARKS=OFF
fi

build_type=$(sed -n 's/^CMAKE_BUILD_TYPE:[A-Z]*=//p' "$build_dir/CMakeCache.txt")
if [ "$build_type" != "Release" ]; then
  echo "package-deb: $build_dir is a '$build_type' build; a package is made from a Release build" >&2
  exit 1
fi

cmake --build "$build_dir" -j "$(nproc)" --target \
  UMA_TQ3_VST UMA_TQ3_VST3 UMA_TQ3_LV2 UMA_TQ3_CLAP UMA_TQ3_Standalone uma-tq3-render uma_package_files

rm -rf "$build_dir/deb"
(cd "$build_dir" && cpack -G DEB)
ls "$build_dir"/deb/uma-tq3_*.deb
