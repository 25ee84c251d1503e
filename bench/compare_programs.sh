#!/bin/bash
# Times other genealogy programs reading the same generated GEDCOM file as
# our import (6000 individuals, 3000 families: the file of bench_floor and
# bench_import), so that the comparison in README.md can be made again.
#
#   bash bench/compare_programs.sh [BUILD_DIR] [RUNS]
#
# BUILD_DIR is a build with benchmarks (default build/bench, as `make bench`
# makes it): its bench/bench_floor writes the file and its swgedcom is ours.
# Each program runs RUNS times (default 3) and the best wall time is shown.
# A program that is not installed is skipped, with a line that says so:
#   Gramps      gramps -i FILE -e OUT.gramps       (Debian package gramps)
#   LifeLines   llines, its GEDCOM read from the utilities menu, keys on a
#               pseudo-terminal made by script(1)  (Debian package lifelines)
#   Gedcom.pm   perl -MGedcom, Gedcom->new on the file: the parse alone
#               (Debian package libgedcom-perl)
#   node        the parse-gedcom package's parse(), found through NODE_PATH
#               or node's usual module search
#   swgedcom    our import into an empty database, without a terminal
set -u
build=${1:-build/bench}
runs=${2:-3}
if [ ! -x "$build/bench/bench_floor" ] || [ ! -x "$build/swgedcom" ]; then
    echo "compare_programs: $build has no bench/bench_floor or swgedcom; run make bench" >&2
    exit 2
fi
build=$(cd "$build" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/compare_programs.XXXXXX")
trap 'rm -rf "$work"' EXIT
file=$work/bench.ged
"$build/bench/bench_floor" --gedcom "$file" >/dev/null || exit 1
echo "GEDCOM file: $(stat -c %s "$file") bytes, 6000 individuals, 3000 families"

# Runs the command "$@" in a fresh directory $work/run RUNS times; prints
# the best wall time in seconds, or "failed" when a run did not succeed.
best_of() {
    local best="" t start
    for ((i = 0; i < runs; i++)); do
        rm -rf "$work/run" && mkdir "$work/run"
        start=$(date +%s.%N)
        if ! (cd "$work/run" && "$@") >"$work/out.txt" 2>&1; then
            echo failed
            return
        fi
        t=$(awk -v a="$start" -v b="$(date +%s.%N)" 'BEGIN { printf "%.3f", b - a }')
        if [ -z "$best" ] || awk -v t="$t" -v b="$best" 'BEGIN { exit !(t < b) }'; then best=$t; fi
    done
    echo "$best"
}

report() { # name seconds what
    printf '  %-10s %8s s   %s\n' "$1" "$2" "$3"
}

run_swgedcom() {
    cp "$file" IN.GED && printf 'A\nC\n\nIN.GED\n\n1\n3\nY\n' | "$build/swgedcom" >/dev/null &&
        [ "$(stat -c %s FAMLFILE.DT4)" = $((6000 * 230)) ]
}
report swgedcom "$(best_of run_swgedcom)" "import into an empty database"

if command -v gramps >/dev/null; then
    run_gramps() {
        mkdir home && GRAMPSHOME=$PWD/home gramps -y -i "$file" -e OUT.gramps && [ -s OUT.gramps ]
    }
    report Gramps "$(best_of run_gramps)" "gramps -i FILE -e OUT.gramps (import and export)"
else
    echo "  Gramps     skipped: gramps is not installed"
fi

if command -v llines >/dev/null && command -v script >/dev/null; then
    # A new database: create it, utilities, read a GEDCOM file, its name,
    # no code set conversion, keep the file's keys, any key, quit.
    run_llines() {
        printf 'yur%s\n*\nyxqq' "$file" >keys &&
            HOME=$PWD timeout 600 script -qfec "llines -z db" /dev/null <keys >screen &&
            grep -aq "Import time" screen
    }
    report LifeLines "$(best_of run_llines)" "llines: the GEDCOM read into a new database"
else
    echo "  LifeLines  skipped: llines (or script) is not installed"
fi

if perl -MGedcom -e 1 2>/dev/null; then
    run_gedcom_pm() {
        perl -MGedcom -e 'my $g = Gedcom->new(gedcom_file => $ARGV[0]);
                          exit(scalar($g->individuals) == 6000 ? 0 : 1)' "$file"
    }
    report Gedcom.pm "$(best_of run_gedcom_pm)" "perl Gedcom->new: the parse alone"
else
    echo "  Gedcom.pm  skipped: perl's Gedcom module (libgedcom-perl) is not installed"
fi

if command -v node >/dev/null && node -e 'require.resolve("parse-gedcom")' 2>/dev/null; then
    run_node() {
        node -e 'const g = require("parse-gedcom");
                 const text = require("fs").readFileSync(process.argv[1], "utf8");
                 process.exit(g.parse(text).children.length > 9000 ? 0 : 1)' "$file"
    }
    report node "$(best_of run_node)" "parse-gedcom's parse(): the parse alone"
else
    echo "  node       skipped: node or its parse-gedcom package is not installed"
fi
