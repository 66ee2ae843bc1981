#!/usr/bin/env bash
# Checks that every C++ file of the project follows .clang-format; names the files that do
# not. `scripts/check-format.sh --fix` reformats them instead.
set -euo pipefail
cd "$(dirname "$0")/.."

mapfile -d '' files < <(find src tools tests bench fuzz vst2abi clapabi \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)

if [ "${1:-}" = --fix ]; then
  clang-format -i "${files[@]}"
  exit 0
fi

if ! command -v clang-format > /dev/null; then
  echo "clang-format is missing: install it (scripts/setup.sh does)"
  exit 77
fi

if ! report=$(clang-format --dry-run --Werror "${files[@]}" 2>&1); then
  echo "Not in the project's style (run scripts/check-format.sh --fix):"
  grep -oE '^[^:]+\.(cpp|h):' <<< "$report" | tr -d ':' | sort -u | sed 's/^/  /'
  exit 1
fi
echo "${#files[@]} files in the project's style."
