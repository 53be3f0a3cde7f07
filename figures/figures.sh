#!/bin/sh
# figures.sh BUILD
# Remakes the figures in this folder from real runs, BUILD being a build of
# the bench preset whose results/ holds the benchmarks' latest results:
#   lcs_table.svg   LCSDemo's table as the recursion leaves it;
#   lcs_growth.svg  how the calls into LCS grow with the strings' length;
#   cost.svg        time per run of the list operations and RecurrenceSum.
# The first two are drawn from data/, which LCSDC_figures writes afresh and
# the test figures.data checks; they depend on no timing. The third is
# drawn from the benchmarks' JSON, and differs on every run.
set -eu
build=$(cd "$1" && pwd)
figures=$(cd "$(dirname "$0")" && pwd)
cost=$build/figures
mkdir -p "$cost"

"$build/bin/LCSDC_figures" "$figures/data"

results=$build/results
jq -r '.benchmarks[] | select(.run_type == "iteration")
  | (.name | split("/")) as $name
  | [$name[0], $name[1],
     .real_time * {"ns": 1, "us": 1e3, "ms": 1e6, "s": 1e9}[.time_unit]]
  | @tsv' "$results"/DoublyLinkedList_bench.json \
  "$results"/RecurrenceSum_bench.json >"$cost/cost.tsv"
cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
jq -r --arg cpu "$cpu" '.context | "run = \"\(.date[0:10]), host \(.host_name): \($cpu), \(.num_cpus) CPUs at \(.mhz_per_cpu) MHz; Google Benchmark built as \(.library_build_type)\""' \
  "$results"/DoublyLinkedList_bench.json >"$cost/cost_run.gp"

# Each figure is drawn beside its data first, so that a failed run leaves
# the committed one as it was. The labels hold UTF-8.
cd "$figures"
for figure in lcs_table lcs_growth cost; do
  LC_ALL=C.UTF-8 gnuplot -e "data='$cost'" "$figure.gp" >"$cost/$figure.svg"
  mv "$cost/$figure.svg" "$figure.svg"
  echo "made figures/$figure.svg"
done
