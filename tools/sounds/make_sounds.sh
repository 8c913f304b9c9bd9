#!/bin/sh
# Remakes the game's sounds under assets/sounds/: synthesises them with skrivo_make_sounds
# (built into BUILD_DIR, default build/release) and encodes each as Ogg Vorbis with sox.
#   tools/sounds/make_sounds.sh [BUILD_DIR]
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build/release}
command -v sox >/dev/null || { echo "make_sounds: sox is missing (apt-get install -y sox libsox-fmt-all)" >&2; exit 1; }
cmake --build "$build" --target skrivo_make_sounds
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/src/framework/audio/skrivo_make_sounds" "$work"
mkdir -p assets/sounds
for wav in "$work"/*.wav; do
    name=$(basename "$wav" .wav)
    sox "$wav" -C 4 "assets/sounds/$name.ogg"
    echo "assets/sounds/$name.ogg"
done
