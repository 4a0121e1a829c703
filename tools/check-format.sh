#!/usr/bin/env bash
# Checks that every tracked C++ file is formatted as .clang-format says:
# prints each place that is not and fails. Usage: tools/check-format.sh
# (clang-format -i on a file, or on all of them, formats them).
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z '*.cpp' '*.h' | xargs -0 -n 50 clang-format --dry-run -Werror
