#!/usr/bin/env bash
# Checks that the program's own sources are standard C++ that clang accepts, not only g++: every source
# under src/ and platform/ is compiled with clang++ -fsyntax-only and the flags the build gave it (taken
# from the build's compile database, warnings as errors included).
#
#   clang_syntax_check.sh <compile_commands.json> <source dir> [clang++]
set -euo pipefail
db=$1
root=$(cd "$2" && pwd)
clang=${3:-clang++}

if ! command -v "$clang" >/dev/null 2>&1; then
  echo "clang_syntax_check: $clang not found" >&2
  exit 1
fi

# One record per source: its directory and its command, JSON escapes undone, NUL-terminated.
# CMake writes each key of an entry on a line of its own.
list=$(mktemp)
trap 'rm -f "$list"' EXIT
awk -v root="$root" '
  function value(line) {
    sub(/^[ \t]*"[a-z]+": "/, "", line)
    sub(/",?[ \t]*$/, "", line)
    gsub(/\\"/, "\"", line)
    gsub(/\\\\/, "\\", line)
    return line
  }
  /^[ \t]*"directory": / { dir = value($0) }
  /^[ \t]*"command": / { cmd = value($0) }
  /^[ \t]*"file": / {
    file = value($0)
    if (index(file, root "/src/") == 1 || index(file, root "/platform/") == 1)
      printf "%s\t%s%c", dir, cmd, 0
  }
' "$db" >"$list"

count=$(tr -cd '\0' <"$list" | wc -c)
if [ "$count" -eq 0 ]; then
  echo "clang_syntax_check: no source of $root/src or $root/platform in $db" >&2
  exit 1
fi

check_one() {
  local clang=$1 record=$2
  local dir=${record%%$'\t'*}
  local cmd=${record#*$'\t'}
  # The words before the first option are the build's compiler (and a launcher, if any); neither the
  # object file nor a dependency file is written.
  cmd="$clang -${cmd#* -}"
  cmd=$(sed -E 's/ -o [^ ]+//; s/ -M[FTQ] [^ ]+//g; s/ -M{1,2}D( |$)/ /g' <<<"$cmd")
  cd "$dir" && eval "$cmd -fsyntax-only"
}
export -f check_one

echo "clang_syntax_check: $count sources with $("$clang" --version | head -n1)"
xargs -0 -P "$(nproc)" -n 1 bash -c 'check_one "$0" "$1"' "$clang" <"$list"
echo "clang_syntax_check: all sources passed"
