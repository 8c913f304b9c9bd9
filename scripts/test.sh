#!/usr/bin/env bash
# Installs what is missing, builds with warnings as errors and runs every test.
# Usage: scripts/test.sh [preset]   (release by default; debug and asan also exist)
# Without a display the tests run inside a virtual X server (Xvfb), so the window tests run
# instead of being skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
scripts/install-deps.sh
jobs=$(nproc)
cmake --preset "$preset" -DSKRIVO_WERROR=ON >/dev/null
cmake --build --preset "$preset" -j "$jobs"
display=()
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  display=(xvfb-run -a -s "-screen 0 1080x1920x24")
fi
"${display[@]}" ctest --preset "$preset" -j "$jobs"
