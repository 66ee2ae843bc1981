#!/usr/bin/env bash
# Draws the response plot of every factory preset into docs/images/presets/ with the built
# render tool and plug-in (build them first: cmake --build build --target uma-tq3-render UMA_TQ3_VST).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=${UMA_BUILD_DIR:-build}
render="$build_dir/tools/render/uma-tq3-render"
plugin="$build_dir/UMA_TQ3_artefacts/Release/VST/Orvane UMA-TQ3.so"
mkdir -p docs/images/presets

# One plot per row of the description table, named like "drums-kick-punch.png".
grep -v '^#' presets/FactoryPresets.txt | cut -d'|' -f1 | sed 's/ *$//' | while read -r name; do
  [ -n "$name" ] || continue
  slug=$(echo "$name" | tr '[:upper:]' '[:lower:]' | sed 's/[^a-z0-9]\+/-/g')
  "$render" --plugin "$plugin" --overwrite --preset "presets/Factory/$name.ut3p" --response-rate 48000 \
    --response "docs/images/presets/$slug.png" > /dev/null
done
