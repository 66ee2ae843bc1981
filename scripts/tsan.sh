#!/usr/bin/env bash
# Builds the plug-in and the concurrency tests with ThreadSanitizer (clang) in a build folder of
# their own and runs them: threads through the VST 2.4 entry point (audio, automation, programs,
# chunks, names), the processor's own concurrency test, state restored while the audio thread
# processes, the soak (the same threads with the editor opening and closing on the host's
# thread, its timers running) and the LV2 editor with its port writer. Prints ThreadSanitizer's
# reports and exits non-zero when it finds a race or a test fails. scripts/sanitize.sh runs it
# after the AddressSanitizer part.
#   UMA_TSAN_BUILD_DIR     build folder (default build-tsan)
#   UMA_TSAN_SOAK_SECONDS  length of the soak (default 30)
#   UMA_CONCURRENCY_SECONDS, UMA_FUZZ_SEED   passed on to the tests
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${UMA_TSAN_BUILD_DIR:-build-tsan}
sanitize="-fsanitize=thread -fno-omit-frame-pointer -gline-tables-only"

# lld links the instrumented binaries many times faster than the default linker.
# -O1 and line tables only: enough for ThreadSanitizer's stacks, and far quicker to build
# than full debug information.
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DUMA_BUILD_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
  -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
  -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld -fsanitize=thread" -DCMAKE_SHARED_LINKER_FLAGS="-fuse-ld=lld" \
  -DCMAKE_MODULE_LINKER_FLAGS="-fuse-ld=lld" \
  -DUMA_PLUGINS_TAKE_RUNTIME_FROM_HOST=ON
cmake --build "$build_dir" -j "$(nproc)" --target UMA_TQ3_VST uma_concurrency_tests processor_tests fault_tests \
  uma-tq3-soak lv2_host_tests

log="$build_dir/tsan-report.txt"
: > "$log"
status=0
# second_deadlock_stack: both stacks of a lock-order report; exitcode: a report fails the run.
export TSAN_OPTIONS="second_deadlock_stack=1 exitcode=66 suppressions=$PWD/scripts/sanitizers/tsan.supp ${TSAN_OPTIONS:-}"
export GTEST_COLOR=no
run() { "$@" 2>&1 | tee -a "$log" || status=$?; }
on_display() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; }
run "$build_dir/tests/motion/uma_concurrency_tests"
run "$build_dir/tests/processor/processor_tests" --gtest_filter='Concurrency.*'
run "$build_dir/tests/faults/fault_tests" --gtest_filter='BlockSize/StateRestoreWhileProcessing.*'
run on_display "$build_dir/tools/soak/uma-tq3-soak" "${UMA_TSAN_SOAK_SECONDS:-30}"
run on_display "$build_dir/tests/lv2/lv2_host_tests" --gtest_filter='Lv2EditorTest.*'

races=$(grep -c "WARNING: ThreadSanitizer" "$log" || true)
echo "ThreadSanitizer: $races report(s); test exit status $status; full output in $log"
if [ "$races" -ne 0 ] || [ "$status" -ne 0 ]; then
  exit 1
fi
