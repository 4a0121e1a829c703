#!/usr/bin/env bash
# run.sh as a person calls it from a folder of their own: relative paths are
# theirs, only what is asked for opens, --help and --version answer and exit 0.
# Usage: run_sh_test.sh REPOSITORY VIEWER
set -uo pipefail
repo="$1"
viewer="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
passed=0
failed=0
check() {  # NAME CONDITION...
  local name="$1"
  shift
  if "$@"; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "FAILED: $name" >&2; fi
}

mkdir -p "$work/mine/sub"
cp "$repo/examples/example.pdf" "$work/mine/sub/my.pdf"
printf 'open my.pdf\nclose\n' >"$work/mine/sub/look.kvs"
cd "$work/mine"

out="$(KORVID_VIEWER="$viewer" "$repo/run.sh" --help)"
check "--help exits 0" test $? -eq 0
check "--help prints the usage" grep -q "usage: korvid-viewer" <<<"$out"
out="$(KORVID_VIEWER="$viewer" "$repo/run.sh" --version)"
check "--version exits 0" test $? -eq 0
check "--version prints the version" grep -qE "^korvid-viewer [0-9]+\.[0-9]+" <<<"$out"

# Headless: the script named relative to this folder runs, and only it.
out="$(KORVID_VIEWER="$viewer" "$repo/run.sh" --headless sub/look.kvs)"
check "a relative script runs" test $? -eq 0
check "the script opened its file" grep -qx "open: my.pdf (3 pages)" <<<"$out"
check "the example did not open" test "$(grep -c "example" <<<"$out")" -eq 0

# The desktop: the viewer is handed the file as given, run from this folder,
# and nothing else; with no file, the example.
printf '#!/bin/sh\npwd\nfor a in "$@"; do echo "$a"; done\n' >"$work/show-args"
chmod +x "$work/show-args"
out="$(DISPLAY=:0 KORVID_VIEWER="$work/show-args" "$repo/run.sh" sub/my.pdf --language DEU)"
check "the viewer runs in the caller's folder with the file alone" \
  test "$out" = "$(printf '%s\nsub/my.pdf\n--language\nDEU' "$work/mine")"
out="$(DISPLAY=:0 KORVID_VIEWER="$work/show-args" "$repo/run.sh" --language DEU)"
check "no file opens the example" test "$out" = "$(printf '%s\n%s\n--language\nDEU' "$work/mine" "$repo/examples/example.pdf")"

echo "$passed passed, $failed failed"
test "$failed" -eq 0
