#!/usr/bin/env bash
# The sanitizer and fuzzing runs, each in a build folder of its own so the normal build is untouched:
#  1. AddressSanitizer and UndefinedBehaviorSanitizer (clang; the same build is instrumented for
#     libFuzzer): the suites that need no display, the end-to-end suites through the VST 2.4
#     entry point and the fault tests, then every fuzz target for a bounded time from its seed
#     corpus (fuzz/corpus/<target>).
#  2. ThreadSanitizer over the concurrency tests (scripts/tsan.sh).
# Every sanitizer report fails the run. Suppressions (scripts/sanitizers/) cover only reports
# inside JUCE or system libraries.
#   UMA_ASAN_BUILD_DIR   build folder of the first part (default build-asan)
#   UMA_FUZZ_SECONDS     time per fuzz target (default 45)
#   UMA_FUZZ_JOBS        fuzz targets run at once (default: one per processor)
#   UMA_SANITIZE_PARTS   which parts run (default "asan fuzz tsan"; empty: none)
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${UMA_ASAN_BUILD_DIR:-build-asan}
fuzz_seconds=${UMA_FUZZ_SECONDS:-45}
parts=${UMA_SANITIZE_PARTS-asan fuzz tsan}
jobs=$(nproc)
suppressions=$PWD/scripts/sanitizers

# The test programs run under AddressSanitizer and UndefinedBehaviorSanitizer; the editor,
# panel, window and standalone suites (each starting Xvfb for every test) are left out to keep
# CI within its time.
suites=(dsp_tests chain_tests parameter_tests processor_tests state_tests state_host_tests
  factory_preset_tests e2e_tests uma_host_tests uma_motion_tests uma_concurrency_tests
  uma_export_tests fault_tests uma_clap_preset_tests)

export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$suppressions/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

if [[ " $parts " == *" asan "* || " $parts " == *" fuzz "* ]]; then
  sanitize="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fsanitize=fuzzer-no-link"
  # Line tables only: enough for the reports' stacks, far quicker to build than full debug
  # information.
  sanitize+=" -fno-omit-frame-pointer -gline-tables-only"
  # lld links the instrumented binaries many times faster than the default linker.
  # -O1: the sanitizers' usual level, and the build is much quicker than at -O3.
  CC=clang CXX=clang++ cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_C_FLAGS_RELEASE="-O1 -DNDEBUG" -DCMAKE_CXX_FLAGS_RELEASE="-O1 -DNDEBUG" \
    -DUMA_BUILD_BENCHMARKS=OFF -DUMA_BUILD_FUZZERS=ON \
    -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="-fuse-ld=lld -fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fuse-ld=lld" -DCMAKE_MODULE_LINKER_FLAGS="-fuse-ld=lld" \
    -DUMA_PLUGINS_TAKE_RUNTIME_FROM_HOST=ON
fi

if [[ " $parts " == *" asan "* ]]; then
  cmake --build "$build_dir" -j "$jobs" --target "${suites[@]}"
  # Programs that were not built register a "<program>_NOT_BUILT" test; the scripted tests
  # belong to the normal run, and real hosts cannot load a sanitizer build's plug-in.
  xvfb-run -a -s "-screen 0 1280x1024x24" \
    ctest --test-dir "$build_dir" --output-on-failure -j "$jobs" -E '_NOT_BUILT$|^Style\.|^Lv2Bundle\.' \
    -LE real_host
fi

# One target for the set time from its seed corpus; new inputs go to a copy, so the run
# leaves the seed corpus in the repository as it is. Prints libFuzzer's closing figures, or
# the end of its log and where the input that broke it lies (and leaves a .failed mark).
fuzz_target() {
  local target=$1 artifacts="$build_dir/fuzz-artifacts"
  local work="$build_dir/fuzz-corpus/$target" log="$build_dir/fuzz-$target.log"
  mkdir -p "$work" "$artifacts"
  rm -f "$log.failed"
  if ! "$build_dir/fuzz/$target" -max_total_time="$fuzz_seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$target-" "$work" "fuzz/corpus/$target" > "$log" 2>&1; then
    tail -n 80 "$log"
    echo "$target FAILED; the input is in $artifacts"
    touch "$log.failed"
    return
  fi
  echo "$target: $(grep -E '^#[0-9]+[[:space:]]+DONE' "$log" | tail -n 1)"
}

if [[ " $parts " == *" fuzz "* ]]; then
  cmake --build "$build_dir" -j "$jobs" --target uma_fuzzers
  fuzz_jobs=${UMA_FUZZ_JOBS:-$jobs}
  echo "Fuzzing each target for $fuzz_seconds s, $fuzz_jobs at a time"
  for corpus in fuzz/corpus/*/; do
    while [ "$(jobs -rp | wc -l)" -ge "$fuzz_jobs" ]; do
      wait -n
    done
    fuzz_target "$(basename "$corpus")" &
  done
  wait
  if compgen -G "$build_dir/fuzz-*.log.failed" > /dev/null; then
    exit 1
  fi
fi

if [[ " $parts " == *" tsan "* ]]; then
  bash scripts/tsan.sh
fi

# Reached only when every part passed; the line CI's summary reads.
read -ra ran <<< "$parts"
echo "sanitize: ${#ran[@]} passed, 0 failed"
