#!/usr/bin/env bash
# Regenerates the golden renders' stored figures (tests/golden/references) on purpose, after
# a change to the sound that is meant, and prints which settings moved and by how much:
# review that list, then commit the references with the change. Builds what it needs in the
# build folder that scripts/test.sh uses (UMA_BUILD_DIR, default build).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${UMA_BUILD_DIR:-build}
if [ ! -f "$build_dir/build.ninja" ]; then
  cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release > /dev/null
fi
if ! log=$(nice cmake --build "$build_dir" -j "$(nproc)" --target golden_render_tests 2>&1); then
  echo "$log"
  exit 1
fi

UMA_UPDATE_GOLDEN_RENDERS=1 "$build_dir/tests/golden/golden_render_tests" --gtest_brief=1

echo
echo "Stored figures changed (git status of tests/golden/references):"
git status --short -- tests/golden/references || true
