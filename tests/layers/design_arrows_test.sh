#!/bin/sh
# The arrows the design note shows are the ones the CMake lists give: the
# block under "### The arrows" in doc/DESIGN.md, read as "layer -> used, ...",
# against scripts/check-layers --arrows (layers that use nothing left out).
set -eu
design=$1
check=$2
cmake=$3
shown=$(awk '/^### The arrows/{f=1} f&&/^```$/{n++; if (n==2) exit; next} f&&n==1' "$design" |
  sed 's/ *-> */ -> /; s/, */ /g' | sort)
built=$("$check" --arrows "$cmake" | grep -v -- '-> (nothing)' | sort)
if [ "$shown" != "$built" ]; then
  echo "doc/DESIGN.md shows the arrows:" >&2
  echo "$shown" >&2
  echo "but CMakeLists.txt gives:" >&2
  echo "$built" >&2
  exit 1
fi
