#!/usr/bin/env bash
# A directory of this machine ("/home/me/royal") as the data path of both
# programs: swbox's first start stores it in FOPTIONS.DT4 as typed (letter
# case and blanks kept, within the 42 characters of the path) and finds the
# database there, at that start and at the next, which reads it back from
# the file; swgedcom imports into such a directory and exports from it.
# Nothing is made in the start directory (drive C:).
#
# $1 is the CMake build directory.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swbox swgedcom demo/make_demo_db
e2e_temp hostpath
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# The demo builder's database: its 14 persons (Victoria, Albert, their
# children and grandchildren) in a directory whose name has capitals and a
# blank, outside the start directory.
data="$E2E_TMP/Royal Data"
start="$E2E_TMP/start"
mkdir -p "$start"
e2e_demo_database "$data"
if [ ${#data} -gt 41 ]; then
    echo "SKIP: the scratch directory's name is longer than the 42 characters of the path" >&2
    exit 0
fi

# Lines of the run's transcript that name the database: the person count of
# the menu, and the complaint of a path without data files.
swbox_found_database() {
    local what=$1 out=$2
    grep -aq "Directory or path does not exist" "$out" &&
        fail "$what: swbox did not find the database under $data"
    grep -aqE '^ +14 names in file' "$out" ||
        fail "$what: the menu does not count the 14 persons ($(grep -a 'names in' "$out"))"
}

# --- swbox: the first start asks for the path --------------------------------------

# Enter at the start, Enter at the colour question (no colours), the path
# without its final "/", and S at the menu.
(cd "$start" && printf '\n\n%s\nS\n' "$data" | "$E2E_BUILD/swbox" >"$E2E_TMP/first.out" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "first start: status $status"
swbox_found_database "first start" "$E2E_TMP/first.out"

# FOPTIONS.DT4 keeps the path as typed, padded with blanks to 42, after
# the label "PathF=" and before the line end.
printf -v stored 'PathF=%-42s\r\n' "$data"
grep -aqF "$stored" "$start/FOPTIONS.DT4" ||
    fail "FOPTIONS.DT4 does not hold the path as typed: $(grep -ao 'PathF=.\{42\}' "$start/FOPTIONS.DT4")"
[ "$(stat -c %s "$start/FOPTIONS.DT4")" -eq 1122 ] || fail "FOPTIONS.DT4 is not 1122 bytes long"

# --- swbox: the next start reads the path back from FOPTIONS.DT4 --------------------

(cd "$start" && printf '\nS\n' | "$E2E_BUILD/swbox" >"$E2E_TMP/second.out" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "second start: status $status"
swbox_found_database "second start" "$E2E_TMP/second.out"
grep -aq "Creating new options file" "$E2E_TMP/second.out" && fail "the second start made a new options file"

for name in FAMLFILE.DT4 MARRFILE.DT4 MESSFILE.DT4 LOCATEFL.DT4 ALPHFILE.DT4; do
    [ -e "$start/$name" ] && fail "swbox made $name in the start directory"
done

# --- swgedcom: an import into a host directory and an export from it ------------------

tree="$E2E_TMP/New Tree"
mkdir -p "$tree"
cat >"$start/SMALL.GED" <<'EOF'
0 HEAD
1 SOUR PAF
1 GEDC
2 VERS 2.1
0 @I1@ INDI
1 NAME John /Smith/
1 SEX M
1 FAMS @F1@
0 @I2@ INDI
1 NAME Mary /Jones/
1 SEX F
1 FAMS @F1@
0 @F1@ FAM
1 HUSB @I1@
1 WIFE @I2@
0 TRLR
EOF

# Add, Continue, the directory (no final "/"), the file, the start directory
# for long notes, PAF 2.1, titles into the occupation field, ready.
(cd "$start" && printf 'A\nC\n%s\nSMALL.GED\n\n1\n3\nY\n' "$tree" |
    "$E2E_BUILD/swgedcom" >"$E2E_TMP/import.out" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "import: status $status"
grep -aqxF "OPENING $tree/FAMLFILE.DT4" "$E2E_TMP/import.out" ||
    fail "the import did not open the person file in the host directory"
for name in FAMLFILE.DT4 MARRFILE.DT4 MESSFILE.DT4 LOCATEFL.DT4 ALPHFILE.DT4; do
    [ -e "$tree/$name" ] || fail "the import did not make $name in $tree"
    [ -e "$start/$name" ] && fail "the import made $name in the start directory"
done
# Two persons of 230 bytes each.
[ "$(stat -c %s "$tree/FAMLFILE.DT4")" -eq 460 ] || fail "the person file does not hold 2 persons"

# The export, given the directory with its final "/", counts the two persons
# and writes both names.
(cd "$start" && printf 'C\nC\n%s/\nOUT.GED\nY\n' "$tree" |
    "$E2E_BUILD/swgedcom" >"$E2E_TMP/export.out" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "export: status $status"
grep -aqx " 2 people" "$E2E_TMP/export.out" || fail "the export does not count 2 people"
grep -aq "John  */Smith/" "$start/OUT.GED" || fail "OUT.GED lacks John Smith"
grep -aq "Mary  */Jones/" "$start/OUT.GED" || fail "OUT.GED lacks Mary Jones"

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "PASS: host_data_path"
