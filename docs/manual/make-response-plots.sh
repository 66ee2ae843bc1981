#!/usr/bin/env bash
# Measures the response charts of the manual through the built plug-in with the
# command-line host and writes them to docs/manual/images. The charts are committed (the
# plug-in embeds the manual, so the manual cannot wait for the plug-in at build time); run
# this again after a change to the equaliser models.
# Usage: docs/manual/make-response-plots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."

build_dir=${1:-build}
render="$build_dir/tools/render/uma-tq3-render"
plugin="$build_dir/UMA_TQ3_artefacts/Release/VST/Orvane UMA-TQ3.so"
images=docs/manual/images
mkdir -p "$images"

# Each chart shows one equaliser with the other switched out.
mid_range=(--set eqpOn=0)
program=(--set meqOn=0)

chart() {
  local name=$1
  shift
  "$render" --plugin "$plugin" --overwrite "$@" --response "$images/$name.png"
}

chart meq-low-peak "${mid_range[@]}" --set meqLowFreq=0.25 --set meqLowPeak=1
chart meq-dip "${mid_range[@]}" --set meqMidFreq=0.4 --set meqMidDip=1
chart meq-high-peak "${mid_range[@]}" --set meqHighFreq=0.5 --set meqHighPeak=1
chart eqp-low-boost "${program[@]}" --set eqpLowFreq=0.6666667 --set eqpLowBoost=1
chart eqp-low-boost-atten "${program[@]}" --set eqpLowFreq=0.6666667 --set eqpLowBoost=1 --set eqpLowAtten=0.6
chart eqp-high-boost "${program[@]}" --set eqpHighBoostFreq=0.5 --set eqpHighBoost=1
chart eqp-high-boost-sharp "${program[@]}" --set eqpHighBoostFreq=0.5 --set eqpHighBoost=1 --set eqpHighBoostBandwidth=0
chart eqp-high-atten "${program[@]}" --set eqpHighAttenFreq=0.5 --set eqpHighAtten=1
