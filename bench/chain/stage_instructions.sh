#!/bin/sh
# Instructions per stereo frame of the chain, per case of chain_bench, counted by
# callgrind: the inclusive count of OrvanePtc::processStereoBlock over its calls
# times 512 frames. The *_32_blocks cases, which split each iteration into 16 calls,
# are left out (they are for wall-clock time). The stage_* cases run one stage alone
# (stage_none: rate conversion and frame input/output only), so a stage's cost is its
# case minus stage_none.
#   bench/chain/stage_instructions.sh build/bench/chain/chain_bench [case regex]
set -eu
bench=$1
filter=${2:-.}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for name in $("$bench" --benchmark_list_tests | grep -E "$filter" | grep -v _32_blocks); do
    valgrind --tool=callgrind --callgrind-out-file="$out/cg" "$bench" \
        --benchmark_filter="^$name\$" --benchmark_min_time=0.01 >/dev/null 2>&1
    callgrind_annotate --inclusive=yes --tree=caller "$out/cg" 2>/dev/null |
        awk -v name="$name" '
            /< .*chainBlock.*\(([0-9,]+)x\)/ && !done { line = $0 }
            /\* +\?\?\?:OrvanePtc::processStereoBlock/ && line != "" && !done {
                gsub(",", "", $1); gsub(",", "", line); match(line, /\(([0-9]+)x\)/);
                calls = substr(line, RSTART + 1, RLENGTH - 3);
                printf "%-48s %8.0f\n", name, $1 / (calls * 512); done = 1 }'
done
