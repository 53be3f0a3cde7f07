#!/bin/sh
# sanitizer_options.sh STANDIN VARIABLE=OPTIONS...: in the sanitizer build,
# the tests run with the sanitizers' options the test preset asan sets (each
# VARIABLE=OPTIONS, OPTIONS colon-separated): each option is in the
# variable as the test sees it; and AddressSanitizer, as these options set
# it, catches the stand-in reading a local of a function that has returned.
set -u
standin=$1
shift
tmp=$(mktemp -d) || exit 2
trap 'rm -rf "$tmp"' EXIT
status=0
for setting in "$@"; do
  variable=${setting%%=*} options=${setting#*=}
  value=$(printenv "$variable")
  rest=$options
  while [ -n "$rest" ]; do
    option=${rest%%:*}
    case $rest in *:*) rest=${rest#*:} ;; *) rest= ;; esac
    case ":$value:" in
    *":$option:"*) echo "ok: $variable has $option" ;;
    *)
      echo "FAIL: $variable lacks $option (it is: ${value:-unset})"
      status=1
      ;;
    esac
  done
done
STANDIN_FAULT=stackreturn "$standin" >/dev/null 2>"$tmp/log"
got=$?
if [ "$got" -eq 0 ] || ! grep -q 'AddressSanitizer: stack-use-after-return' "$tmp/log"; then
  cat "$tmp/log"
  echo "FAIL: exit status $got, and no stack-use-after-return caught"
  status=1
else
  echo "ok: AddressSanitizer catches a local read after its function returned"
fi
exit $status
