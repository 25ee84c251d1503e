#!/bin/bash
# An export over an existing GEDCOM file ("W" at the question), run headless
# on a large database and killed with kill -9 at several moments: the old
# file must be byte for byte as it was, or, when the kill came after the
# export had ended, the whole new file. A killed export may leave its
# scratch file OUT.GED.$$$; the next export removes it.
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swgedcom
program="$E2E_BUILD/swgedcom"
e2e_temp export_kill
data="$E2E_TMP/data"
mkdir -p "$data"
fail() {
    echo "FAIL: $1" >&2
    exit 1
}

# --- a database of 100000 persons (23 MB), with nothing else ----------------

# Each record: number, name, birth date and place, the other four dates and
# places, reference, occupation, sex, parents, marriages, message lines, the
# rest, 12 zero bytes (written as "~" and turned into zeros), "*" CR LF.
awk -v n=100000 'BEGIN {
    for (i = 1; i <= n; i++) {
        rec = sprintf("%-5d%-40s%-15s%-2s", i % 100000, sprintf("Person%d Family%d", i, i % 97),
                      "04 MAY 1954", "")
        for (k = 0; k < 4; k++) rec = rec sprintf("%-17s", "")
        rec = rec sprintf("%-15s%-25s%-1s%-2s%-16s%-14s%-12s", "R" i, "Farmer",
                          (i % 2 ? "M" : "F"), "", "", "", "")
        printf "%s~~~~~~~~~~~~*\r\n", rec
    }
}' | tr '~' '\0' > "$data/FAMLFILE.DT4"
[ "$(stat -c %s "$data/FAMLFILE.DT4")" = 23000000 ] || fail "the person file is not 100000 records"
: > "$data/MARRFILE.DT4"
: > "$data/MESSFILE.DT4"
: > "$data/LOCATEFL.DT4"

printf 'C\nC\n\nOUT.GED\nY\n' > "$E2E_TMP/first.keys"
printf 'C\nC\n\nOUT.GED\nW\nY\n' > "$E2E_TMP/over.keys"

# The whole new file, from an export that is not disturbed.
(cd "$data" && "$program" < "$E2E_TMP/first.keys" > /dev/null 2> "$E2E_TMP/err") ||
    fail "the undisturbed export ended with status $?"
mv "$data/OUT.GED" "$E2E_TMP/new.ged"
tail -c 8 "$E2E_TMP/new.ged" | cmp -s - <(printf '0 TRLR\r\n') || fail "the new file has no trailer"

# The old file that each killed export is to write over.
{
    printf '0 HEAD\r\n1 SOUR an older export\r\n'
    for i in $(seq 1 200); do printf '0 @I%d@ INDI\r\n1 NAME Old /Person/\r\n' "$i"; done
    printf '0 TRLR\r\n'
} > "$E2E_TMP/old.ged"

# Runs one export over the old file and kills it: after SLEEP seconds, or,
# with SLEEP "scratch", as soon as the scratch file is there. Prints
# "old", "new" or what went wrong, and "+scratch" when the scratch file
# existed at the kill.
kill_one() {
    local how=$1
    cp "$E2E_TMP/old.ged" "$data/OUT.GED"
    cd "$data" || return 1
    "$program" < "$E2E_TMP/over.keys" > /dev/null 2>&1 &
    local pid=$!
    cd - > /dev/null || return 1
    if [ "$how" = scratch ]; then
        local tries=0
        while [ ! -e "$data/OUT.GED.\$\$\$" ] && [ "$tries" -lt 20000 ] &&
            kill -0 "$pid" 2>/dev/null; do
            tries=$((tries + 1))
        done
    else
        sleep "$how"
    fi
    local scratch=""
    [ -e "$data/OUT.GED.\$\$\$" ] && scratch="+scratch"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    if cmp -s "$E2E_TMP/old.ged" "$data/OUT.GED"; then
        echo "old$scratch"
    elif cmp -s "$E2E_TMP/new.ged" "$data/OUT.GED"; then
        echo "new$scratch"
    else
        echo "damaged: $(stat -c %s "$data/OUT.GED") bytes"
    fi
}

# --- kills at several moments ------------------------------------------------

part_way=0
runs=0
for how in scratch scratch scratch 0.02 0.05 0.1 0.2 0.3 0.5 0.8 1.2 2 3; do
    result=$(kill_one "$how")
    runs=$((runs + 1))
    case "$result" in
        old+scratch) part_way=$((part_way + 1)) ;;
        old | new | new+scratch) ;;
        *) fail "kill after $how: OUT.GED is neither the old file nor the whole new one ($result)" ;;
    esac
done
# Evidence that the kills fell inside the writing: the old file was kept
# while the scratch file was being written.
[ "$part_way" -ge 3 ] || fail "only $part_way of $runs kills came while the export was writing"

# --- the next export clears what a killed one left -------------------------------

result=$(kill_one scratch)
[ "$result" = "old+scratch" ] || fail "the last kill did not come part way ($result)"
[ -e "$data/OUT.GED.\$\$\$" ] || fail "the killed export left no scratch file to clear"
(cd "$data" && "$program" < "$E2E_TMP/over.keys" > "$E2E_TMP/out" 2> "$E2E_TMP/err") ||
    fail "the export after the kills ended with status $?"
grep -qx FINISHED "$E2E_TMP/out" || fail "the export after the kills did not finish"
cmp -s "$E2E_TMP/new.ged" "$data/OUT.GED" || fail "the export after the kills wrote another file"
[ ! -e "$data/OUT.GED.\$\$\$" ] || fail "the scratch file is still there"

echo "PASS: export killed $runs times at several moments ($part_way part way); the old file stayed whole"
