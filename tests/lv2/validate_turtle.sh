#!/usr/bin/env bash
# Runs sord_validate over an LV2 bundle's Turtle together with the LV2 specifications
# and their schemas (Debian's lv2-dev). Fails on any error or warning it reports;
# exits 77 (skipped) when the validator or the schemas are missing.
set -uo pipefail
bundle=$1
specifications=/usr/lib/lv2

if ! command -v sord_validate > /dev/null || [ ! -f "$specifications/schemas.lv2/rdfs.ttl" ]; then
  echo "sord_validate or the LV2 schemas are missing: install sordi and lv2-dev"
  exit 77
fi

output=$(sord_validate "$specifications"/*.lv2/*.ttl "$bundle"/*.ttl 2>&1)
status=$?
echo "$output"
if [ $status -ne 0 ] || ! grep -q "Found 0 errors" <<< "$output" || grep -qE "^(error|warning):" <<< "$output"; then
  echo "sord_validate found problems (exit $status)"
  exit 1
fi
