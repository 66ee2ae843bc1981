#!/usr/bin/env bash
# The Debian package end to end: builds it, checks its contents, control fields and
# lintian's verdict, then (as root only) installs it, loads each installed format through
# a host, and checks that removing and purging leave none of its files.
#
#   bash tests/package/package-test.sh [BUILD_DIR]   BUILD_DIR: an existing release build
#                                                     to package (default: a build of its own)
set -euo pipefail
cd "$(dirname "$0")/../.."

fail() { echo "package-test: FAILED: $*" >&2; exit 1; }
step() { echo "package-test: $*"; }

# The build's output is shown as it comes. Not through `tee /dev/stderr`: reopening the
# log file that stderr may point to would truncate everything written before.
deb=$(bash scripts/package-deb.sh "$@" | tee >(cat >&2) | tail -n 1)
[ -f "$deb" ] || fail "no package was made"
version=$(sed -n 's/^project(UMA_TQ3 VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
[ "$(basename "$deb")" = "uma-tq3_${version}_amd64.deb" ] || fail "unexpected file name $(basename "$deb")"
step "built $deb ($(du -k "$deb" | cut -f1) KiB)"
# The five binaries' shared bytes are stored once (packaging/RecompressPackage.cmake); a
# package near the size of five separate copies means that step stopped working.
[ "$(stat -c %s "$deb")" -le $((25 * 1000 * 1000)) ] || fail "the package is larger than 25 MB"

# Control fields, and no maintainer scripts: nothing the package does can reach the
# users' presets and settings.
info=$(dpkg-deb -I "$deb")
echo "$info"
for field in "Package: uma-tq3" "Version: $version" "Architecture: amd64" "Section: sound" \
             "Homepage: https://www.example.com" "Maintainer: .*@example.com"; do
  grep -q "^ $field" <<<"$info" || fail "control field missing: $field"
done
grep -q "^ Depends: .*libc6" <<<"$info" || fail "no computed dependencies"
for script in preinst postinst prerm postrm; do
  ! grep -qw "$script" <<<"$info" || fail "the package has a $script script"
done

files=$(dpkg-deb -c "$deb" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub (/^ +/, ""); print }')
expected=(
  "./usr/lib/vst/Orvane UMA-TQ3.so"
  "./usr/lib/vst3/Orvane UMA-TQ3.vst3/Contents/x86_64-linux/Orvane UMA-TQ3.so"
  "./usr/lib/lv2/Orvane UMA-TQ3.lv2/libOrvane UMA-TQ3.so"
  "./usr/lib/lv2/Orvane UMA-TQ3.lv2/manifest.ttl"
  "./usr/lib/clap/Orvane UMA-TQ3.clap"
  "./usr/share/vst3/presets/Orvane, Inc/Orvane UMA-TQ3/Drums/Kick Punch.vstpreset"
  "./usr/bin/uma-tq3"
  "./usr/bin/uma-tq3-render"
  "./usr/share/man/man1/uma-tq3.1.gz"
  "./usr/share/man/man1/uma-tq3-render.1.gz"
  "./usr/share/applications/uma-tq3.desktop"
  "./usr/share/icons/hicolor/256x256/apps/uma-tq3.png"
  "./usr/share/doc/uma-tq3/copyright"
  "./usr/share/doc/uma-tq3/changelog.gz"
  "./usr/share/doc/uma-tq3/manual.pdf"
)
for path in "${expected[@]}"; do
  grep -qxF "$path" <<<"$files" || fail "not in the package: $path"
done
outside=$(grep -v '^\./usr/' <<<"$files" | grep -v '^\./$' || true)
[ -z "$outside" ] || fail "files outside /usr: $outside"
grep -q "^License: GPL-3+" <(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/uma-tq3/copyright) \
  || fail "the copyright file does not name GPL-3+"

step "lintian"
lintian --fail-on error "$deb" || fail "lintian reports errors"

if [ "$(id -u)" -ne 0 ]; then
  step "SKIPPED the install steps: installing needs root (run as root on a disposable machine)"
  exit 0
fi
is_installed() { dpkg-query -W -f='${Status}' uma-tq3 2>/dev/null | grep -qx "install ok installed"; }
if is_installed; then
  step "SKIPPED the install steps: uma-tq3 is already installed here, and the test would remove it"
  exit 0
fi

# A home of its own: no per-user copy may hide the system-wide one.
home=$(mktemp -d)
export HOME="$home"
# A failing check must not leave the package installed.
clean_up() {
  rm -rf "$home"
  if is_installed; then dpkg -P uma-tq3 >/dev/null; fi
}
trap clean_up EXIT

step "dpkg -i"
dpkg -i "$deb"
installed=$(dpkg -L uma-tq3 | grep '^/')
while IFS= read -r path; do
  [ -e "${path#.}" ] || fail "installed file missing: ${path#.}"
done < <(grep -v '/$' <<<"$files")

# Under pipefail a command piped into `grep -q` fails when grep stops reading at the first
# match before the command has written everything; outputs are therefore taken whole and
# searched afterwards.
vst2="/usr/lib/vst/Orvane UMA-TQ3.so"
grep -q "^Effect name  Orvane UMA-TQ3" <<<"$(/usr/bin/uma-tq3-render --plugin "$vst2" --info)" \
  || fail "the installed VST 2.4 library did not load"
grep -qxF "Plug-in      $vst2" <<<"$(/usr/bin/uma-tq3-render --info)" \
  || fail "without a per-user copy, uma-tq3-render does not default to $vst2"
grep -qxF "https://www.example.com/orvane/plugins/uma-tq3" <<<"$(LV2_PATH=/usr/lib/lv2 lv2ls)" \
  || fail "lv2ls does not list the installed bundle"
# A per-user copy beside the system one: one plug-in per format, and the per-user copy wins.
uri="https://www.example.com/orvane/plugins/uma-tq3"
mkdir -p "$HOME/.vst" "$HOME/.lv2"
cp "$vst2" "$HOME/.vst/"
cp -r "/usr/lib/lv2/Orvane UMA-TQ3.lv2" "$HOME/.lv2/"
grep -qxF "Plug-in      $HOME/.vst/Orvane UMA-TQ3.so" <<<"$(/usr/bin/uma-tq3-render --info)" \
  || fail "uma-tq3-render does not prefer the per-user copy"
[ "$(lv2ls 2>/dev/null | grep -cxF "$uri")" -eq 1 ] || fail "lv2ls lists the plug-in more than once"
grep -q "Bundle: *file://$HOME/.lv2/" <<<"$(lv2info "$uri" 2>/dev/null)" || fail "LV2 hosts do not take the per-user copy"
rm -rf "$HOME/.vst" "$HOME/.lv2"

grep -q -- "--plugin" <<<"$(man -P cat uma-tq3-render 2>/dev/null)" || fail "man uma-tq3-render shows no page"
grep -q "standalone" <<<"$(man -P cat uma-tq3 2>/dev/null)" || fail "man uma-tq3 shows no page"

# What removal must take away: every file, and the folders only this package has
# (the bundles and its documentation folder); folders shared with other packages stay.
own_paths=$(while IFS= read -r path; do
  if [ ! -d "$path" ] || [[ "$path" == *"Orvane UMA-TQ3"* ]] || [ "$path" = /usr/share/doc/uma-tq3 ]; then
    echo "$path"
  fi
done <<<"$installed")
left_behind() {
  while IFS= read -r path; do
    if [ -e "$path" ] || [ -L "$path" ]; then echo "$path"; fi
  done <<<"$own_paths"
}

step "dpkg -r"
dpkg -r uma-tq3
remaining=$(left_behind)
[ -z "$remaining" ] || fail "left after dpkg -r: $remaining"
step "dpkg -P"
dpkg -P uma-tq3
remaining=$(left_behind)
[ -z "$remaining" ] || fail "left after dpkg -P: $remaining"
[ -z "$(dpkg-query -W -f='${Status}' uma-tq3 2>/dev/null | grep -v "not-installed")" ] \
  || fail "still registered after dpkg -P"
step "passed"
