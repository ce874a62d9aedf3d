#!/bin/sh
# Runs one GUI test binary. The test main exits with 75 when the toolkit could not start on the
# shared virtual display; only then is the binary started again (twice at most). Every other
# result, a failed test included, is the result.
for try in 1 2 3; do
  "$@"
  rc=$?
  [ "$rc" -ne 75 ] && exit "$rc"
  echo "run_gui_test: the toolkit did not start (try $try of 3)" >&2
  sleep 1
done
exit "$rc"
