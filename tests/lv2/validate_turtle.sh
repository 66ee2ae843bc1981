#!/usr/bin/env bash
# Runs sord_validate over an LV2 bundle's Turtle together with the LV2 vocabularies
# and their schemas (Debian's lv2-dev). Fails on any error or warning it reports.
# Exits 77 (skipped) when the validator or the schemas are missing.
set -uo pipefail
bundle=$1
vocabularies=/usr/lib/lv2

if ! command -v sord_validate > /dev/null || [ ! -f "$vocabularies/schemas.lv2/rdfs.ttl" ]; then
  echo "sord_validate or the LV2 schemas are missing: install sordi and lv2-dev"
  exit 77
fi

# The vocabularies only: the bundles whose manifest declares no plug-in. Plug-ins installed
# beside them (a host's own, say) have their own faults to report.
vocabulary_files=()
for manifest in "$vocabularies"/*.lv2/manifest.ttl; do
  if ! grep -qE "lv2:Plugin|lv2core#Plugin" "$manifest"; then
    vocabulary_files+=("$(dirname "$manifest")"/*.ttl)
  fi
done

output=$(sord_validate "${vocabulary_files[@]}" "$bundle"/*.ttl 2>&1)
echo "$output"
grep -q "^Found [0-9]* errors" <<< "$output" || { echo "sord_validate did not finish"; exit 1; }

# Each report is a line "error: ..." or "warning: ..." followed by indented lines naming
# the subject, predicate and object: joined into one line each.
reports=$(awk '
  /^(error|warning):/ { if (report != "") print report; report = $0; next }
  /^[[:space:]]/ && report != "" { sub (/^[[:space:]]+/, ""); report = report " " $0; next }
  { if (report != "") print report; report = "" }
  END { if (report != "") print report }' <<< "$output")
unexpected=$(grep -E '^(error|warning):' <<< "$reports" || true)
if [ -n "$unexpected" ]; then
  echo
  echo "sord_validate found problems:"
  echo "$unexpected"
  exit 1
fi
echo "No problems."
