#!/usr/bin/env bash
# The README's tour on the demo database as the build prepares it (the one
# `make demo` starts swbox on and `make install` installs): the menu's
# counts, the searches the tour names ("Victoria ?", "? Hanover" and the
# name as it is written, "Victoria Hanover") and the chart of person 19,
# George Victor of Waldeck, whose boxes show names without the titles
# (the import puts titles into the occupation field).
#
# $1 is the CMake build directory.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swbox
e2e_temp demo_tour
demo=$E2E_BUILD/demo-database
ged=$here/../../demo/royal92.ged
[ -s "$demo/FAMLFILE.DT4" ] || { echo "FAIL: $demo holds no demo database" >&2; exit 1; }
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=1
}

run=$E2E_TMP/run
cp -r "$demo" "$run"

# swbox headless in the copy with KEYS; the transcript in $E2E_TMP/out.
swbox() {
    (cd "$run" && printf "$1" | "$E2E_BUILD/swbox" >"$E2E_TMP/out" 2>&1)
}

# --- the counts of the menu ---------------------------------------------------------

# The persons of royal92.ged, and one "*Unknown" partner for each family that
# names no husband and for each that names no wife; its families.
read -r persons families unknown < <(awk '
    function close_family() { if (in_family) { unknown += !husband + !wife } in_family = 0 }
    /^0 / { close_family() }
    /^0 @I[0-9]+@ INDI/ { persons++ }
    /^0 @F[0-9]+@ FAM/ { families++; in_family = 1; husband = 0; wife = 0 }
    in_family && /^1 HUSB/ { husband = 1 }
    in_family && /^1 WIFE/ { wife = 1 }
    END { close_family(); print persons, families, unknown }' "$ged")
swbox '\nS\n'
grep -aqE "^ +$((persons + unknown)) names in file" "$E2E_TMP/out" ||
    fail "the menu does not count $persons persons and $unknown *Unknown partners: $(grep -a 'names in' "$E2E_TMP/out")"
grep -aqE "^ +$families marriages" "$E2E_TMP/out" || fail "the menu does not count $families marriages"

# --- the searches --------------------------------------------------------------------

# The first match of TEXT: the line above the F1 prompt, blanks squeezed.
first_match() {
    swbox "\nB\n$1\n"
    grep -a -B2 "^Push F1 if this is the correct person" "$E2E_TMP/out" | head -1 | tr -s ' '
}

# Person 1 of royal92.ged: "1 NAME Victoria  /Hanover/", born 24 MAY 1819.
got=$(first_match "Victoria Hanover")
[ "$got" = "1 Victoria Hanover 24 MAY 1819" ] || fail "\"Victoria Hanover\" finds '$got', not person 1"
got=$(first_match "victoria hanover")
[ "$got" = "1 Victoria Hanover 24 MAY 1819" ] || fail "\"victoria hanover\" finds '$got', not person 1"
# Any given name with the surname Hanover; Victoria with any surname.
got=$(first_match "? Hanover")
[[ "$got" =~ ^[0-9]+\ [A-Za-z\ .-]*\ Hanover\  ]] || fail "\"? Hanover\" finds '$got'"
got=$(first_match "Victoria ?")
[[ "$got" =~ ^[0-9]+\ Victoria\  ]] || fail "\"Victoria ?\" finds '$got'"

# --- the chart of person 19 -------------------------------------------------------------

# The README's chart to disk: person 19, box type 1, width 30, three
# generations, as long lines in CHART.TXT.
swbox '\n{F9}{F9}{F9}B\n{Esc}CHART.TXT\n19\n1\n30\nY\nN\nN\n3\n\nS\n'
chart=$run/CHART.TXT
[ -s "$chart" ] || fail "no CHART.TXT"
# "1 NAME George Victor of_Waldeck//" with "1 TITL Prince": his box holds
# his name in capitals, and no box holds a title.
grep -aq "GEORGE VICTOR OF W" "$chart" || fail "person 19's box does not read GEORGE VICTOR OF W..."
if grep -aqiE "PRINCE|PRINCESS|QUEEN|KING OF" "$chart"; then
    fail "a box holds a title: $(grep -aiE 'PRINCE|QUEEN|KING OF' "$chart" | head -1 | tr -s ' ')"
fi

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "PASS: demo_tour"
