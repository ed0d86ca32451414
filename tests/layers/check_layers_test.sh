#!/bin/sh
# The layer check passes on the sources and fails, naming the file and the
# line, on each include that no arrow allows, planted in a copy of them; and
# the arrows and public headers it holds to are those of the CMake lists.
#   tests/layers/check_layers_test.sh SOURCE_DIR CHECK_SCRIPT [CMAKELISTS]
set -u
src=$1
check=$2
lists=${3:-$src/../CMakeLists.txt}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

out=$("$check" "$src" "$lists" 2>&1) || { echo "FAIL: the sources themselves: $out"; failed=1; }

# A fresh copy of the sources and the CMake lists, in $scratch.
fresh_copy() {
  rm -rf "$scratch/src" "$scratch/CMakeLists.txt"
  cp -R "$src" "$scratch/src" && cp "$lists" "$scratch/CMakeLists.txt"
}

# Plants `include` at the end of `file` in the copy; the check must refuse
# it with `expected`.
expect_refused() {
  file=$1 include=$2 expected=$3
  lines=$(wc -l < "$scratch/src/$file")
  printf '#include "%s"\n' "$include" >> "$scratch/src/$file"
  line=$((lines + 1))
  if out=$("$check" "$scratch/src" "$scratch/CMakeLists.txt" 2>&1); then
    echo "FAIL: $include in $file was allowed"; failed=1
  elif ! printf '%s\n' "$out" | grep -qxF "$file:$line: $expected"; then
    echo "FAIL: $include in $file: expected '$file:$line: $expected', got: $out"; failed=1
  fi
}

# file to plant in | include | what the check must say
while IFS='|' read -r file include expected; do
  fresh_copy
  expect_refused "$file" "$include" "$expected"
done <<'CASES'
survey/survey.cpp|terminal/raw_mode.h|survey may not include terminal/raw_mode.h
console/screen.h|survey/survey.h|console may not include survey/survey.h
terminal/frame_writer.cpp|app/program.h|terminal may not include app/program.h
answers/answer_saver.cpp|report/csv_report.h|answers may not include report/csv_report.h
report/csv_report.cpp|answers/answer_file.h|report may not include answers/answer_file.h
survey/questions.cpp|../terminal/raw_mode.h|survey may not include ../terminal/raw_mode.h (terminal/raw_mode.h)
survey/questions.cpp|survey/../app/command_line.h|survey may not include survey/../app/command_line.h (app/command_line.h)
survey/questions.cpp|./../app/program.h|survey may not include ./../app/program.h (app/program.h)
answers/answer_view.cpp|survey/factor_rules.h|answers may not include survey/factor_rules.h: it is private to survey
app/program.cpp|report/../report/entered_number.h|app may not include report/../report/entered_number.h (report/entered_number.h): it is private to report
survey/questions.cpp|survey/no_such_header.h|include "survey/no_such_header.h" names no file of the sources
console/screen.cpp|screen.h|include "screen.h" names no layer
CASES

# The arrows are the CMake lists' USES: without terminal's arrow to the
# console, terminal's own includes of the console are refused.
fresh_copy
sed 's/^roomheat_layer(terminal USES console SOURCES/roomheat_layer(terminal SOURCES/' \
  "$lists" > "$scratch/CMakeLists.txt"
if out=$("$check" "$scratch/src" "$scratch/CMakeLists.txt" 2>&1); then
  echo "FAIL: terminal's includes of the console allowed without its arrow"; failed=1
elif ! printf '%s\n' "$out" | grep -q '^terminal/[a-z_]*\.[ch]p*:[0-9]*: terminal may not include console/'; then
  echo "FAIL: without terminal's arrow: $out"; failed=1
fi

# A header taken off a layer's public list is private to it.
fresh_copy
sed 's/^  chunked_text.h csv_report.h html_report.h question_list.h)$/  chunked_text.h html_report.h question_list.h)/' \
  "$lists" > "$scratch/CMakeLists.txt"
if out=$("$check" "$scratch/src" "$scratch/CMakeLists.txt" 2>&1); then
  echo "FAIL: report/csv_report.h included above the report layer while private"; failed=1
elif ! printf '%s\n' "$out" | grep -q '^app/.*: app may not include report/csv_report.h: it is private to report$'; then
  echo "FAIL: csv_report.h made private: $out"; failed=1
fi

# The arrows it prints are those of the CMake lists, one line a layer.
fresh_copy
sed 's/^roomheat_layer(report USES survey console SOURCES/roomheat_layer(report USES console SOURCES/' \
  "$lists" > "$scratch/CMakeLists.txt"
arrows=$("$check" --arrows "$scratch/CMakeLists.txt")
for expected in 'console -> (nothing)' 'terminal -> console' 'report -> console' \
  'app -> answers report survey terminal console'; do
  printf '%s\n' "$arrows" | grep -qxF "$expected" ||
    { echo "FAIL: --arrows lacks '$expected': $arrows"; failed=1; }
done

[ "$failed" = 0 ] && echo "layer check: every planted include refused"
exit "$failed"
