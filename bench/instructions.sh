#!/usr/bin/env bash
# Instructions per input sample of a renderer command, counted by valgrind's callgrind: the
# difference between a 6 s and a 1 s render of the same input, so that start-up and file I/O cancel.
# Counts are repeatable whatever else the machine runs. Prints the total, then the inclusive count of
# each effect class's pass and of each plan kernel (per input sample, largest first).
#   bench/instructions.sh INPUT.wav [RENDERER] [PROGRAM]
# INPUT is any mono file of at least 6 s (the peer benchmark's test_in.wav, say); RENDERER defaults
# to build/native/tools/korvessa-render/korvessa-render, PROGRAM to 9.
set -euo pipefail
input=$1
render=${2:-$(dirname "$0")/../build/native/tools/korvessa-render/korvessa-render}
program=${3:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=$(soxi -r "$input")
for s in 1 6; do
  sox "$input" "$work/in_$s.wav" trim 0 "$s"
  valgrind --tool=callgrind --callgrind-out-file="$work/cg_$s.out" "$render" -p "$program" "$work/in_$s.wav" \
    "$work/out_$s.wav" > "$work/log_$s" 2>&1
  callgrind_annotate --inclusive=yes --threshold=100 "$work/cg_$s.out" > "$work/ann_$s" 2>/dev/null
done
samples=$((5 * rate))
total() { awk '/PROGRAM TOTALS/ {gsub(",", "", $1); print $1}' "$1"; }
echo "total $(( ($(total "$work/ann_6") - $(total "$work/ann_1")) / samples )) instructions per input sample"
# Effect passes and kernels, by function name; the two renders' counts subtracted.
extract() {
  awk '$2 ~ /\(/ || $3 ~ /\(/ {
         line = $0; gsub(",", "", $1); n = $1
         if (match(line, /ZK_Effect_[A-Za-z_]+::process\(\)/) || match(line, /zk_[a-z0-9_]+_run[a-z0-9_]*\(/) ||
             match(line, /\(anonymous namespace\)::run\(ZK_Effect\* const\*/)) {
           name = substr(line, RSTART, RLENGTH)
           if (name ~ /anonymous/) { f = line; sub(/:.*/, "", f); sub(/.*\//, "", f); name = "plan " f }
           if (!(name in seen)) { seen[name] = 1; print name "\t" n }
         }
       }' "$1"
}
extract "$work/ann_6" > "$work/f6"
extract "$work/ann_1" > "$work/f1"
awk -F"\t" -v s="$samples" 'NR == FNR { one[$1] = $2; next } { v = ($2 - one[$1]) / s; if (v >= 0.5) printf "%8.1f  %s\n", v, $1 }' \
  "$work/f1" "$work/f6" | sort -rn
