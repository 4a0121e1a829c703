#!/usr/bin/env bash
# Builds when needed and runs the viewer with the block tool loaded.
#   ./run.sh [FILE...] [viewer options]        the desktop viewer on the files given,
#                                              the bundled example when none is (needs a display)
#   ./run.sh --headless [SCRIPT] [options]     a script, printed, no windows; the
#                                              example's script when none is given
#   ./run.sh --help | --version                the viewer's usage or version
# Relative paths are taken from the folder run.sh is called from.
# KORVID_VIEWER names a viewer already built: nothing is installed or built then.
set -euo pipefail
repo="$(cd "$(dirname "$0")" && pwd)"
viewer="${KORVID_VIEWER:-}"
if [ -z "$viewer" ]; then
  (
    cd "$repo"
    tools/install-deps.sh
    [ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build >/dev/null
  )
  viewer="$repo/build/bin/korvid-viewer"
fi

headless=false
if [ "${1:-}" = "--headless" ]; then
  shift
  headless=true
fi

# The files (or, headless, the script) among the arguments: what is neither an
# option nor an option's value.
files=0
script_given=false
args=("$@")
for ((i = 0; i < ${#args[@]}; i++)); do
  case "${args[$i]}" in
    --help | -h | --version | --help-script) exec "$viewer" "${args[$i]}" ;;
    --script) script_given=true; i=$((i + 1)) ;;
    --host-version | --language | --plugins | --password) i=$((i + 1)) ;;
    -*) ;;
    *) files=$((files + 1)) ;;
  esac
done

if ! $headless && [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display (DISPLAY and WAYLAND_DISPLAY are not set)." >&2
  if [ "$files" -gt 0 ]; then
    echo "run.sh: give the viewer a display (xvfb-run -a ./run.sh FILE), or a script: ./run.sh --headless SCRIPT" >&2
    exit 3
  fi
  echo "run.sh: the example runs headless instead; for the viewer's window: xvfb-run -a ./run.sh" >&2
  headless=true
fi

if $headless; then
  if $script_given; then
    exec "$viewer" --headless "$@"
  elif [ "$files" -eq 0 ]; then
    exec "$viewer" --headless --script "$repo/examples/example.kvs" "$@"
  fi
  # The first argument that is no option is the script.
  for ((i = 0; i < ${#args[@]}; i++)); do
    case "${args[$i]}" in
      --host-version | --language | --plugins | --password) i=$((i + 1)) ;;
      -*) ;;
      *)
        script="${args[$i]}"
        unset 'args[i]'
        exec "$viewer" --headless --script "$script" "${args[@]}"
        ;;
    esac
  done
fi
if [ "$files" -eq 0 ]; then
  exec "$viewer" "$repo/examples/example.pdf" "$@"
fi
exec "$viewer" "$@"
