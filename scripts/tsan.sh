#!/usr/bin/env bash
# Builds the VST 2.4 library and the concurrency test with ThreadSanitizer in a build folder
# of their own and runs the test (about 30 minutes on two cores; not part of CI). Prints
# ThreadSanitizer's reports and exits non-zero when it finds a race or the test fails.
#   UMA_TSAN_BUILD_DIR   build folder (default build-tsan)
#   UMA_CONCURRENCY_SECONDS, UMA_FUZZ_SEED   passed on to the test
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${UMA_TSAN_BUILD_DIR:-build-tsan}
sanitize="-fsanitize=thread -fno-omit-frame-pointer"

cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DUMA_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=thread" \
  -DCMAKE_MODULE_LINKER_FLAGS="-fsanitize=thread"
cmake --build "$build_dir" -j "$(nproc)" --target UMA_TQ3_VST uma_concurrency_tests

log="$build_dir/tsan-report.txt"
status=0
# second_deadlock_stack: both stacks of a lock-order report; exitcode: a report fails the run.
TSAN_OPTIONS="second_deadlock_stack=1 exitcode=66 ${TSAN_OPTIONS:-}" \
  "$build_dir/tests/motion/uma_concurrency_tests" --gtest_color=no 2>&1 | tee "$log" || status=$?

races=$(grep -c "WARNING: ThreadSanitizer" "$log" || true)
echo "ThreadSanitizer: $races report(s); test exit status $status; full output in $log"
if [ "$races" -ne 0 ] || [ "$status" -ne 0 ]; then
  exit 1
fi
