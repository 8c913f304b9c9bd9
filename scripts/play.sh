#!/usr/bin/env bash
# Installs what is missing, builds the optimised game alone (no tests, no benchmarks) and
# starts it. Extra arguments go to skrivo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh game
cmake --preset play >/dev/null
cmake --build --preset play --target skrivo
exec build/play/skrivo "$@"
