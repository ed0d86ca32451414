#!/bin/sh
# The layer check passes on the sources and fails, naming the file and the
# line, on each include that no arrow allows, planted in a copy of them.
#   tests/layers/check_layers_test.sh SOURCE_DIR CHECK_SCRIPT
set -u
src=$1
check=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

out=$("$check" "$src" 2>&1) || { echo "FAIL: the sources themselves: $out"; failed=1; }

# file to plant in | include | what the check must say
while IFS='|' read -r file include expected; do
  rm -rf "$scratch/src" && cp -R "$src" "$scratch/src"
  lines=$(wc -l < "$scratch/src/$file")
  printf '#include "%s"\n' "$include" >> "$scratch/src/$file"
  line=$((lines + 1))
  if out=$("$check" "$scratch/src" 2>&1); then
    echo "FAIL: $include in $file was allowed"; failed=1
  elif ! printf '%s\n' "$out" | grep -qxF "$file:$line: $expected"; then
    echo "FAIL: $include in $file: expected '$file:$line: $expected', got: $out"; failed=1
  fi
done <<'CASES'
survey/survey.cpp|terminal/raw_mode.h|survey may not include terminal/raw_mode.h
console/screen.h|survey/survey.h|console may not include survey/survey.h
terminal/frame_writer.cpp|app/program.h|terminal may not include app/program.h
answers/answer_saver.cpp|report/csv_report.h|answers may not include report/csv_report.h
report/csv_report.cpp|answers/answer_file.h|report may not include answers/answer_file.h
survey/questions.cpp|../terminal/raw_mode.h|survey may not include ../terminal/raw_mode.h
console/screen.cpp|screen.h|include "screen.h" names no layer
CASES

[ "$failed" = 0 ] && echo "layer check: every planted include refused"
exit "$failed"
