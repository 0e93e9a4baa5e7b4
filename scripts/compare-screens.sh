#!/usr/bin/env bash
# Compares what two builds show on the same demonstration company: every look of the back-office
# report and stock screens and of the terminal windows (grid and label texts, pictures), the
# receipts printed and the workbooks exported.
#
#   scripts/compare-screens.sh BEFORE AFTER OUT
#
# BEFORE and AFTER are build folders (each with tools/quelmo-db and tests/tools/quelmo-screendump),
# or a folder of looks an earlier run kept (OUT/before or OUT/after of that run). For each build a
# fresh SQLite base folder is made with `quelmo-db create --demo` and the looks are taken
# (tests/tools/screendump/take-looks.sh, under a stopped wall clock). The looks land in OUT/before and
# OUT/after; the differences in OUT/diff. Texts and receipts must be equal byte for byte,
# workbooks in their sheets, shared texts and styles (not their document properties), pictures
# pixel for pixel. Exit status 0 when everything is identical, 1 when anything differs.
set -euo pipefail

if [ "$#" -ne 3 ]; then
  echo "usage: $0 BEFORE_BUILD AFTER_BUILD OUT" >&2
  exit 2
fi
for tool in faketime compare unzip cmp; do
  command -v "$tool" >/dev/null || { echo "$tool is missing: apt-get install faketime imagemagick unzip" >&2; exit 2; }
done

BEFORE=$(realpath "$1")
AFTER=$(realpath "$2")
mkdir -p "$3"
OUT=$(realpath "$3")
HERE=$(dirname "$(realpath "$0")")

# Each build's looks, or a copy of looks kept from an earlier run.
take_looks() {
  local build=$1 side=$2
  rm -rf "${OUT:?}/$side"
  if [ -d "$build/backoffice" ] && [ -d "$build/terminal" ] && [ ! -e "$build/tools/quelmo-db" ]; then
    cp -r "$build" "$OUT/$side"
    return
  fi
  rm -rf "$OUT/run"
  mkdir -p "$OUT/run"
  "$HERE/../tests/tools/screendump/take-looks.sh" "$build" "$OUT/run" || echo "$side: not every look was taken" >&2
  mv "$OUT/run" "$OUT/$side"
}

take_looks "$BEFORE" before
take_looks "$AFTER" after

rm -rf "$OUT/diff"
mkdir -p "$OUT/diff"
same=0
differ=()
while IFS= read -r rel; do
  a="$OUT/before/$rel" b="$OUT/after/$rel"
  if [ ! -e "$a" ] || [ ! -e "$b" ]; then
    differ+=("$rel (only $([ -e "$a" ] && echo before || echo after))")
    continue
  fi
  case "$rel" in
    *.png)
      pixels=$(compare -metric AE "$a" "$b" null: 2>&1 || true)
      if [ "$pixels" = "0" ]; then same=$((same + 1)); else
        differ+=("$rel ($pixels pixels)")
        compare "$a" "$b" "$OUT/diff/$(echo "$rel" | tr / _)" 2>/dev/null || true
      fi
      ;;
    *.xlsx)
      if cmp -s <(unzip -p "$a" 'xl/worksheets/*' xl/sharedStrings.xml xl/styles.xml) \
                <(unzip -p "$b" 'xl/worksheets/*' xl/sharedStrings.xml xl/styles.xml); then
        same=$((same + 1))
      else differ+=("$rel (cells)"); fi
      ;;
    *.log)
      ;;
    *)
      if cmp -s "$a" "$b"; then same=$((same + 1)); else
        differ+=("$rel")
        diff -u --text "$a" "$b" >"$OUT/diff/$(echo "$rel" | tr / _).diff" || true
      fi
      ;;
  esac
done < <( (cd "$OUT/before" && find . -type f; cd "$OUT/after" && find . -type f) | sed 's|^\./||' | sort -u)

looks=$(find "$OUT/before" -name '*.txt' | wc -l)
if [ "${#differ[@]}" -eq 0 ]; then
  echo "identical: $same files ($looks looks) in $OUT/before and $OUT/after"
  exit 0
fi
echo "${#differ[@]} files differ, $same identical (differences in $OUT/diff):"
printf '  %s\n' "${differ[@]}"
exit 1
