#!/bin/sh
# output_to_file.sh CMAKE SCRIPT STANDIN EXPECTED SCRATCH: the build's
# OutputToFile.cmake (SCRIPT) run by CMAKE on the stand-in: given no fault,
# it succeeds and the file holds the stand-in's output, EXPECTED; given the
# fault status (the output printed, then exit status 3), and given a
# command that can't run, it fails, naming the command, and leaves no file,
# so that the build runs it again rather than taking a failed run's output.
set -u
cmake=$1 script=$2 standin=$3 expected=$4 scratch=$5
file="$scratch/output file"
rm -rf "$scratch"
mkdir -p "$scratch"
status=0
fail() {
  cat "$scratch/said"
  echo "FAIL: $*"
  status=1
}
# run FAULT COMMAND...: the script on COMMAND, the stand-in given FAULT.
run() {
  fault=$1
  shift
  printf 'stale\n' >"$file"
  STANDIN_FAULT=$fault "$cmake" "-DOutput=$file" -P "$script" -- "$@" \
    >"$scratch/said" 2>&1
}
if ! run none "$standin"; then
  fail "it failed on the stand-in without a fault"
elif ! cmp -s "$file" "$expected"; then
  fail "the file does not hold the stand-in's output"
else
  echo "ok: a command that succeeds: its output in the file"
fi
for case in "status|$standin" "none|$scratch/nowhere"; do
  fault=${case%%|*} command=${case#*|}
  if run "$fault" "$command"; then
    fail "it succeeded on $command with the fault $fault"
  elif [ -e "$file" ]; then
    fail "a file is left after $command failed (fault $fault)"
  elif ! grep -q -F -- "$command" "$scratch/said"; then
    fail "the failure does not name $command"
  else
    echo "ok: $command with the fault $fault fails, leaving no file"
  fi
done
exit $status
