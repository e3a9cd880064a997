#!/usr/bin/env bash
# Formats every C++ source of the repository with its .clang-format, or, with
# --check, lists the files that differ and fails without changing them.
set -euo pipefail
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cd "$ROOT"
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    mapfile -t files < <(git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h')
else
    mapfile -t files < <(find common server client printserver tests bench tools -name '*.cpp' -o -name '*.h' 2>/dev/null)
fi
existing=()
for f in "${files[@]}"; do [ -f "$f" ] && existing+=("$f"); done
if [ "${1:-}" = "--check" ]; then
    clang-format --dry-run --Werror "${existing[@]}"
else
    clang-format -i "${existing[@]}"
fi
