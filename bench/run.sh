#!/bin/sh
# run.sh [--stale] RESULTS BENCHMARK...
# Runs each Google Benchmark program BENCHMARK, its results in JSON in
# RESULTS/NAME.json, NAME being the program's. With --stale, a program
# whose results are newer than the program itself is not run again: its
# results are still those of the program as it is.
set -eu
stale=false
if [ "$1" = --stale ]; then
  stale=true
  shift
fi
results=$1
shift
mkdir -p "$results"
for benchmark in "$@"; do
  json=$results/$(basename "$benchmark").json
  if $stale && [ "$json" -nt "$benchmark" ]; then
    echo "using $json, newer than its program"
    continue
  fi
  "$benchmark" --benchmark_min_time=0.1 --benchmark_out_format=json \
    --benchmark_out="$json"
done
