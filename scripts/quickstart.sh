#!/usr/bin/env bash
# Installs what is missing, builds everything, installs the plug-in into ~/.vst and
# renders the demo clip through the installed plug-in.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
build_dir=${UMA_BUILD_DIR:-build}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j "$(nproc)"

plugin_name="Orvane UMA-TQ3.so"
install_dir="$HOME/.vst"
mkdir -p "$install_dir"
install -m 0755 "$build_dir/UMA_TQ3_artefacts/Release/VST/$plugin_name" "$install_dir/$plugin_name"

mkdir -p out
demo="$build_dir/demo/uma-tq3-demo.wav"
rendered="out/uma-tq3-demo-rendered.wav"
# A warm setting: low boost and cut together, a touch of presence, gentle saturation.
"$build_dir/tools/render/uma-tq3-render" --plugin "$install_dir/$plugin_name" \
  --set eqpLowBoost=0.5 --set eqpLowAtten=0.3 \
  --set eqpHighBoostFreq=0.5 --set eqpHighBoost=0.35 \
  --set meqMidFreq=0.4 --set meqMidDip=0.2 \
  --set saturationOn=1 --set inputVol=0.6 --set saturationAutoLevelOn=1 \
  "$demo" "$rendered"

echo
echo "Plug-in installed: $install_dir/$plugin_name"
echo "Demo clip:         $(realpath "$demo")"
echo "Rendered demo:     $(realpath "$rendered")"
