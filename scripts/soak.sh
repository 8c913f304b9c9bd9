#!/usr/bin/env bash
# Plays many levels with the random bot, rewarded videos watched or closed at random, and
# watches the process: its memory (VmRSS) must not grow more than 5% after the first 20
# levels, coins must never go negative, and every saved record must read at the end.
# The first 20 levels are 20 levels won (or half the attempts, if that comes first): the
# random bot fails most attempts, and a level it reaches late brings its own content in,
# which is no growth. Growth is the peak after that point over the peak before it.
# Usage: scripts/soak.sh [LEVELS]   (500 by default; SKRIVO_BIN picks the program, else
# build/release/skrivo; SOAK_REMOTE_CONFIG a remote configuration file to play with)
set -euo pipefail
cd "$(dirname "$0")/.."
levels=${1:-500}
bin=${SKRIVO_BIN:-build/release/skrivo}
[ -x "$bin" ] || { echo "soak: no program at $bin (build it, or set SKRIVO_BIN)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
baseline_wins=20
baseline_attempts=$(( levels / 2 ))

start=$(date +%s%N)
"$bin" simulate --levels "$levels" --bot random --ads random --seed "${SOAK_SEED:-1}" \
  --data-dir "$work/data" --report "$work/report.json" \
  ${SOAK_REMOTE_CONFIG:+--remote-config "$SOAK_REMOTE_CONFIG"} >"$work/out.txt" 2>"$work/err.txt" &
pid=$!
baseline=""
baseline_at=""
first=""
seen_peak=0
peak=0
last=0
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ {print $2}' "/proc/$pid/status" 2>/dev/null || true)
  if [ -n "$rss" ]; then
    [ -n "$first" ] || first=$rss
    last=$rss
    if [ -z "$baseline" ]; then
      [ "$rss" -gt "$seen_peak" ] && seen_peak=$rss
      played=$(grep -c '^level ' "$work/out.txt" || true)
      won=$(grep -c '^level .*: complete' "$work/out.txt" || true)
      if [ "$won" -ge "$baseline_wins" ] || [ "$played" -ge "$baseline_attempts" ]; then
        baseline=$seen_peak baseline_at="$played attempts ($won won)"
      fi
    else
      [ "$rss" -gt "$peak" ] && peak=$rss
    fi
  fi
  sleep 0.05
done
status=0
wait "$pid" || status=$?
wall_ms=$(( ($(date +%s%N) - start) / 1000000 ))
played=$(grep -c '^level ' "$work/out.txt" || true)
fail=0
if [ "$status" -ne 0 ]; then
  echo "soak: the simulation failed (status $status):" >&2
  tail -5 "$work/err.txt" >&2
  fail=1
fi
if [ "$played" -lt "$levels" ]; then
  echo "soak: only $played of $levels levels were played" >&2
  fail=1
fi
if [ -n "$baseline" ] && [ "$peak" -gt $(( baseline + baseline / 20 )) ]; then
  echo "soak: memory grew from $baseline kB (peak of the first $baseline_at) to $peak kB (more than 5%)" >&2
  fail=1
fi
if [ ! -s "$work/report.json" ]; then
  echo "soak: no report was written" >&2
  fail=1
elif negative=$(grep -cE '"coins_after": *-' "$work/report.json"); then
  echo "soak: coins went negative in $negative levels" >&2
  fail=1
fi
if ! "$bin" state dump --data-dir "$work/data" >/dev/null 2>"$work/dump.txt"; then
  echo "soak: the saved records do not read:" >&2
  cat "$work/dump.txt" >&2
  fail=1
fi
echo "soak: $played levels in $((wall_ms / 1000)).$(printf %03d $((wall_ms % 1000)))s; memory ${first:-?} kB at the start, ${baseline:-?} kB peak over the first ${baseline_at:-?}, ${last} kB at the end (peak after ${peak} kB)"
exit $fail
