#!/usr/bin/env bash
# The chart as a picture next to Gramps's descendant chart, from the same
# GEDCOM file: royal92.ged imported by swgedcom (as the demo database is
# made), then Queen Victoria's descendants, six generations, drawn by
#
#   swbox --chart 1 --generations 6 --output FILE    (.txt .pdf .svg .png)
#   gramps -i royal92.ged -a report -p name=descend_chart,pid=I0001,maxgen=6,off=pdf|svg
#
# Gramps reads the GEDCOM file into a new tree in the same run, as it
# cannot draw from the DT4 files (it names the GEDCOM file's @I1@ I0001);
# its time is the import and the report together. Each command is timed three times; the best wall time, the
# file's size and, for a PDF, its pages are printed.
#
#   bash bench/compare_chart_pictures.sh BUILD_DIR    # after make bench
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: bench/compare_chart_pictures.sh BUILD_DIR}" && pwd)
for program in swbox swgedcom demo/make_demo_db; do
    [ -x "$build/$program" ] || { echo "compare: $build/$program is missing; build first" >&2; exit 1; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/compare_chart_pictures.XXXXXX")
trap 'rm -rf "$work"' EXIT
cmake -DSWGEDCOM="$build/swgedcom" -DMAKE_DEMO_DB="$build/demo/make_demo_db" \
    -DGEDCOM="$root/demo/royal92.ged" -DOUT="$work/db" -P "$root/cmake/demo_database.cmake" >/dev/null

# Best of three wall times of a command, in seconds.
best_of_3() {
    local best="" start end t
    for _ in 1 2 3; do
        start=$(date +%s.%N)
        "$@" >/dev/null 2>&1 || { echo "failed: $*" >&2; return 1; }
        end=$(date +%s.%N)
        t=$(awk -v a="$start" -v b="$end" 'BEGIN { print b - a }')
        if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
    done
    printf '%.3f' "$best"
}

describe() {
    local file=$1 size pages=""
    local base=${file%.*} ext=${file##*.}
    if [ -e "$base-2.$ext" ]; then
        # Gramps writes an SVG a page: NAME.svg, NAME-2.svg, NAME-3.svg, ...
        local count
        count=$(ls "$file" "$base"-*."$ext" | wc -l)
        size=$(cat "$file" "$base"-*."$ext" | wc -c)
        printf '%s bytes in %s files, one a page' "$size" "$count"
        return
    fi
    size=$(stat -c %s "$file")
    case "$file" in
        *.pdf) pages=", $(pdfinfo "$file" | sed -n 's/^Pages: *//p') pages, $(pdfinfo "$file" | sed -n 's/^Page size: *//p')" ;;
    esac
    printf '%s bytes%s' "$size" "$pages"
}

printf '%-44s %10s  %s\n' "command" "best (s)" "file"
for ext in txt pdf svg png; do
    out="$work/victoria.$ext"
    t=$(best_of_3 "$build/swbox" --chart 1 --generations 6 --output "$out" --data "$work/db")
    printf '%-44s %10s  %s\n' "swbox --chart 1 --generations 6 (.$ext)" "$t" "$(describe "$out")"
done
if command -v gramps >/dev/null 2>&1; then
    export HOME="$work/home"
    mkdir -p "$HOME"
    for off in pdf svg; do
        out="$work/gramps.$off"
        t=$(best_of_3 gramps -y -i "$root/demo/royal92.ged" -a report \
            -p "name=descend_chart,pid=I0001,maxgen=6,off=$off,of=$out")
        printf '%-44s %10s  %s\n' "gramps descend_chart, import included (.$off)" "$t" "$(describe "$out")"
    done
else
    echo "gramps is not installed: its descendant chart is skipped"
fi
