#!/bin/sh
# check-format.sh - fails, naming the lines, when a C or C++ source of the project differs from
# .clang-format; `clang-format -i FILE` writes a file in the project's form.
set -eu
cd "$(dirname "$0")/.."
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  files=$(git ls-files --cached --others --exclude-standard -- '*.c' '*.cpp' '*.h')
else
  files=$(find . -path './build*' -prune -o \( -name '*.c' -o -name '*.cpp' -o -name '*.h' \) \
    -type f -print)
fi
if ! printf '%s\n' "$files" | xargs clang-format --dry-run -Werror; then
  echo "check-format.sh: the files above differ from .clang-format: run clang-format -i on them" >&2
  exit 1
fi
