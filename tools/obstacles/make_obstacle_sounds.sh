#!/bin/sh
# Synthesises the animated obstacles' sounds with sox into assets/runner/obstacles/sounds/
# (Ogg Vorbis): a book slapping flat, a mug tipping with pencils rattling, a stapler's snap and
# a cactus's growing pops. (The rotating ruler turns in silence: it plays no sound.)
#   tools/obstacles/make_obstacle_sounds.sh
set -eu
cd "$(dirname "$0")/../.."
command -v sox >/dev/null || { echo "make_obstacle_sounds: sox is missing (apt-get install -y sox libsox-fmt-all)" >&2; exit 1; }
out=assets/runner/obstacles/sounds
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate="-r 44100 -c 1"

# A heavy slap: a burst of low noise with a short thud under it.
sox -n $rate "$work/a.wav" synth 0.35 brownnoise fade q 0.002 0.35 0.3 lowpass 900 gain -3
sox -n $rate "$work/b.wav" synth 0.25 sine 95:45 fade q 0.002 0.25 0.2 gain -4
sox -m "$work/a.wav" "$work/b.wav" -C 4 "$out/book_fall.ogg" norm -7

# A ceramic clink, then pencils clattering.
sox -n $rate "$work/c.wav" synth 0.3 sine 2300 sine 3450 fade q 0.001 0.3 0.28 gain -8
for i in 1 2 3 4 5; do
    sox -n $rate "$work/r$i.wav" synth 0.05 pinknoise fade q 0.001 0.05 0.04 highpass 1800 pad 0.$((i * 7 % 10))$i
done
sox -m "$work"/r?.wav "$work/rattle.wav"
sox "$work/c.wav" "$work/rattle.wav" -C 4 "$out/cup_spill.ogg" norm -3

# The stapler: a sliding hiss and a sharp metallic snap.
sox -n $rate "$work/s.wav" synth 0.25 whitenoise fade q 0.05 0.25 0.1 bandpass 3000 1500 gain -14
sox -n $rate "$work/k.wav" synth 0.12 square 1250 sine 3100 fade q 0.0005 0.12 0.11 gain -10
sox "$work/s.wav" "$work/k.wav" -C 4 "$out/stapler_snap.ogg" norm -3

# Three soft pops rising as the cactus grows.
for n in 1 2 3; do
    sox -n $rate "$work/p$n.wav" synth 0.12 sine $((300 + n * 160)):$((520 + n * 200)) fade q 0.002 0.12 0.1 pad 0 0.2
done
sox "$work/p1.wav" "$work/p2.wav" "$work/p3.wav" -C 4 "$out/cactus_grow.ogg" norm -6

ls "$out"
