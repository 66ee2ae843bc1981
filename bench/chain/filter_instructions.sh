#!/bin/sh
# Instructions per stereo frame of the saturation's rate conversions (interpolation and
# decimation of a 64-frame run) in the direct form and as a cascade of sections, counted
# by callgrind: the inclusive count of interpolateAndDecimate over its calls.
#   bench/chain/filter_instructions.sh build/bench/chain/oversampling_filter_bench
set -eu
bench=$1
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for name in $("$bench" --benchmark_list_tests | grep '^StereoRun/'); do
    valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$bench" \
        --benchmark_filter="^$name\$" --benchmark_min_time=0.01 >/dev/null 2>&1
    callgrind_annotate --inclusive=yes --tree=caller "$out/cg" 2>/dev/null |
        awk -v name="$name" '
            /< .*\(([0-9,]+)x\)/ { line = $0 }
            /\* .*interpolateAndDecimate/ && !done {
                gsub(",", "", $1); gsub(",", "", line); match(line, /\(([0-9]+)x\)/);
                calls = substr(line, RSTART + 1, RLENGTH - 3);
                printf "%-28s %6.0f\n", name, $1 / (calls * 64); done = 1 }'
done
