#!/usr/bin/env bash
# Installs what is missing, builds everything (after scripts/quickstart.sh: the tests and
# benchmarks it left out) and runs the whole test suite, then the sanitizer and fuzzing runs
# (scripts/sanitize.sh, in build folders of their own; UMA_SANITIZE_PARTS= leaves them out).
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
build_dir=${UMA_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j "$(nproc)"
# The editor and panel tests need a display; Xvfb gives them one.
xvfb-run -a -s "-screen 0 1280x1024x24" \
  ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
# The Debian package, made from the binaries just built; installs only as root.
bash tests/package/package-test.sh "$build_dir"
# AddressSanitizer and UndefinedBehaviorSanitizer over the suites, every fuzz target for a
# bounded time, ThreadSanitizer over the concurrency tests.
bash scripts/sanitize.sh
