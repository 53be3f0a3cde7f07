#!/bin/sh
# Remakes the figures in this folder from real runs:
#   lcs_table.svg   LCSDemo's table as the recursion leaves it;
#   lcs_growth.svg  how the calls into LCS grow with the strings' length;
#   cost.svg        time per run of the list operations and RecurrenceSum,
#                   from the benchmarks' results in JSON.
# figures.sh BUILD RESULTS: BUILD is a build of the bench preset, RESULTS
# the folder of one make bench run's JSON. The first two figures depend on
# no timing, so they come out the same on every run.
set -eu
build=$1 results=$2
docs=$(cd "$(dirname "$0")" && pwd)
data=$(cd "$build" && pwd)/figures
mkdir -p "$data"

"$build/bin/LCSDC_figures" "$data"

jq -r '.benchmarks[] | select(.run_type == "iteration")
  | (.name | split("/")) as $name
  | [$name[0], $name[1],
     .real_time * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit]]
  | @tsv' "$results"/DoublyLinkedList_bench.json \
  "$results"/RecurrenceSum_bench.json >"$data/cost.tsv"
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
jq -r --arg cpu "$cpu" '.context | "run = \"\(.date[0:10]), host \(.host_name): \($cpu), \(.num_cpus) CPUs at \(.mhz_per_cpu) MHz; Google Benchmark built as \(.library_build_type)\""' \
  "$results"/DoublyLinkedList_bench.json >"$data/cost_run.gp"

# Each figure is drawn beside its data first, so that a failed run leaves
# the committed one as it was.
cd "$docs"
for figure in lcs_table lcs_growth cost; do
  gnuplot -e "data='$data'" "$figure.gp" >"$data/$figure.svg"
  mv "$data/$figure.svg" "$figure.svg"
  echo "made docs/$figure.svg"
done
