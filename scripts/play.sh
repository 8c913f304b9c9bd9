#!/usr/bin/env bash
# Installs what is missing, builds the optimised game and starts it. Extra arguments go to skrivo.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target skrivo
exec build/release/skrivo "$@"
