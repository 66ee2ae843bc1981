#!/usr/bin/env bash
# Installs what is missing, builds the VST 2.4 plug-in, the command-line host and the demo
# clip, renders the demo clip through the installed plug-in, then builds and installs the
# other formats (VST3, LV2, CLAP, standalone). Only what this needs is built; scripts/test.sh
# builds the tests and benchmarks in the same build folder.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh
build_dir=${UMA_BUILD_DIR:-build}
# Configured exactly as scripts/test.sh configures, so the test build reuses this folder.
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j "$(nproc)" --target UMA_TQ3_VST uma-tq3-render uma_tq3_demo_clip

# Every format into its conventional per-user folder; the standalone application and the
# command-line host into ~/.local/bin. Installed binaries are stripped of their symbol tables
# (as the Debian package's are): a sixth of each plug-in's size, which no host reads.
artefacts="$build_dir/UMA_TQ3_artefacts/Release"
plugin_name="Orvane UMA-TQ3.so"
install_dir="$HOME/.vst"
mkdir -p "$install_dir" "$HOME/.vst3" "$HOME/.lv2" "$HOME/.clap" "$HOME/.local/bin"
install -s -m 0755 "$artefacts/VST/$plugin_name" "$install_dir/$plugin_name"
install -s -m 0755 "$build_dir/tools/render/uma-tq3-render" "$HOME/.local/bin/uma-tq3-render"

# The user manual where the File menu looks: the documents folder the desktop names in
# ~/.config/user-dirs.dirs (as the plug-in reads it), else ~/Documents. A manual already
# there may hold the reader's notes or come from a newer release, so it is kept.
documents="$HOME/Documents"
xdg_documents=$( (sed -n 's/^[[:space:]]*XDG_DOCUMENTS_DIR=//p' "$HOME/.config/user-dirs.dirs" 2>/dev/null || true) \
  | head -n 1 | tr -d '"')
xdg_documents=${xdg_documents//\$HOME/$HOME}
if [ -n "$xdg_documents" ] && [ -d "$xdg_documents" ]; then documents=$xdg_documents; fi
manual="$documents/Orvane/User Manuals/UMA-TQ3 Manual.pdf"
built_manual="$build_dir/manual/manual.pdf"
if [ ! -e "$manual" ]; then
  mkdir -p "$(dirname "$manual")"
  install -m 0644 "$built_manual" "$manual"
elif ! cmp -s "$built_manual" "$manual"; then
  echo "Kept the user manual already at $manual; this build's is $(realpath "$built_manual")"
fi

# The first sound, before the other formats are built.
mkdir -p out
demo="$build_dir/demo/uma-tq3-demo.wav"
rendered="out/uma-tq3-demo-rendered.wav"
# A warm setting: low boost and cut together, a touch of presence, gentle saturation.
"$build_dir/tools/render/uma-tq3-render" --plugin "$install_dir/$plugin_name" \
  --set eqpLowBoost=0.5 --set eqpLowAtten=0.3 \
  --set eqpHighBoostFreq=0.5 --set eqpHighBoost=0.35 \
  --set meqMidFreq=0.4 --set meqMidDip=0.2 \
  --set saturationOn=1 --set inputVol=0.6 --set saturationAutoLevelOn=1 --overwrite \
  "$demo" "$rendered"
echo "Rendered demo:     $(realpath "$rendered")   (now building the other formats)"

cmake --build "$build_dir" -j "$(nproc)" --target UMA_TQ3_VST3 UMA_TQ3_LV2 UMA_TQ3_CLAP UMA_TQ3_Standalone
# Replaces a bundle folder whole, so no file of an older build stays behind.
install_bundle() {
  local target="$2/$(basename "$1")"
  rm -rf "$target.new" && cp -r "$1" "$target.new"
  find "$target.new" -name '*.so' -exec strip --strip-unneeded {} +
  rm -rf "$target" && mv "$target.new" "$target"
}
install_bundle "$artefacts/VST3/Orvane UMA-TQ3.vst3" "$HOME/.vst3"
install_bundle "$artefacts/LV2/Orvane UMA-TQ3.lv2" "$HOME/.lv2"
install -s -m 0755 "$artefacts/CLAP/Orvane UMA-TQ3.clap" "$HOME/.clap/Orvane UMA-TQ3.clap"
install -s -m 0755 "$artefacts/Standalone/Orvane UMA-TQ3" "$HOME/.local/bin/uma-tq3"

echo
echo "VST 2.4 plug-in:   $install_dir/$plugin_name"
echo "VST3 plug-in:      $HOME/.vst3/Orvane UMA-TQ3.vst3"
echo "LV2 plug-in:       $HOME/.lv2/Orvane UMA-TQ3.lv2"
echo "CLAP plug-in:      $HOME/.clap/Orvane UMA-TQ3.clap"
echo "Standalone:        $HOME/.local/bin/uma-tq3   (start it with: ~/.local/bin/uma-tq3)"
echo "Command-line host: $HOME/.local/bin/uma-tq3-render"
echo "User manual:       $manual   (File -> User Manual opens it)"
echo "Demo clip:         $(realpath "$demo")"
echo "Rendered demo:     $(realpath "$rendered")"
