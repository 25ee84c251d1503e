#!/usr/bin/env bash
# swgedcom's command-line conversions as a script runs them: each option,
# bad usage (status 2 with a usage line on standard error), the PAF export
# byte for byte the menu's, "--export -" on standard output with nothing
# else there, an import and an export round trip, and refusals (a FIFO as
# the import's file, a file missing or in the other dialect) with status 1
# and the database as it was. A disk that fails part way is shown by the
# in-process tests (tests/gedcom/command_line_test.cpp), which can make one.
# Progress shows only with a terminal as standard error, which a pseudo-terminal
# provides.
#
# $1 is the CMake build directory.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swgedcom demo/make_demo_db
e2e_temp swgedcom_command_line
swgedcom=$E2E_BUILD/swgedcom
data=$here/../data
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# run WHAT STATUS ARGS...: runs swgedcom with ARGS, output to $E2E_TMP/out
# and $E2E_TMP/err; fails unless the status is STATUS.
run() {
    local what=$1 want=$2
    shift 2
    "$swgedcom" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null
    local status=$?
    [ "$status" -eq "$want" ] || fail "$what: status $status, not $want ($(head -c 300 "$E2E_TMP/err"))"
}

# The database files of DIR, as one checksum.
database_sum() {
    cat "$1"/*.DT4 | md5sum
}

# --- bad usage ---
for args in "--export" "--import x --format paf" "--export x --titles drop" \
    "--export a --import b" "--import x --date-format 9" "--export x --format gedcom" \
    "--import -" "--bogus" "--import x --notes C:\\ABCDEFGHIJKLMNOPQ"; do
    # shellcheck disable=SC2086
    run "bad usage '$args'" 2 $args
    [ -s "$E2E_TMP/out" ] && fail "bad usage '$args' wrote to standard output"
    grep -q "^swgedcom: " "$E2E_TMP/err" || fail "bad usage '$args': no line saying what is wrong"
    grep -q "^Usage: swgedcom " "$E2E_TMP/err" || fail "bad usage '$args': no usage line"
done

# --- the PAF export is the menu's ---
db=$E2E_TMP/db
e2e_demo_database "$db"
before=$(database_sum "$db")
(cd "$db" && printf 'C\nC\n\nMENU.GED\nY\n' | "$swgedcom" >/dev/null 2>&1)
[ -s "$db/MENU.GED" ] || fail "the menu's export wrote no file"
run "paf export" 0 --export "$E2E_TMP/MENU.GED" --format paf --data "$db"
[ -s "$E2E_TMP/out" ] && fail "the paf export wrote to standard output"
[ -s "$E2E_TMP/err" ] && fail "the paf export wrote to standard error: $(cat "$E2E_TMP/err")"
cmp "$db/MENU.GED" "$E2E_TMP/MENU.GED" || fail "the paf export differs from the menu's"
[ "$(database_sum "$db")" = "$before" ] || fail "an export changed the database"

# --- --export -: the file on standard output and nothing else ---
run "5.5.1 export to a file" 0 --export "$E2E_TMP/modern.ged" --data "$db"
run "5.5.1 export to standard output" 0 --export - --format 5.5.1 --data "$db"
grep -v "^1 FILE " "$E2E_TMP/modern.ged" >"$E2E_TMP/modern.nofile"
cmp "$E2E_TMP/out" "$E2E_TMP/modern.nofile" ||
    fail "--export - does not write the export's lines alone to standard output"
grep -q "^1 CHAR UTF-8"$'\r'"$" "$E2E_TMP/out" || fail "--export - is not the 5.5.1 export"
# From the default data directory, the current one.
(cd "$db" && "$swgedcom" --export - --format paf >"$E2E_TMP/paf.out" 2>"$E2E_TMP/err")
grep -v "^1 FILE" "$db/MENU.GED" | cmp - <(grep -v "^1 FILE" "$E2E_TMP/paf.out") ||
    fail "--export - --format paf from the current directory differs from the menu's export"

# --- progress: on standard error only when that is a terminal (a
# pseudo-terminal gives the run one), and never on standard output ---
# A pseudo-terminal made by python3 as standard error: unlike script(1), it
# does not depend on whether the test itself has a terminal or an input.
python3 - "$swgedcom" "$db" "$E2E_TMP/tty.out" "$E2E_TMP/tty" <<'PY'
import os, pty, subprocess, sys
program, data, out_path, tty_path = sys.argv[1:5]
master, slave = pty.openpty()
with open(out_path, "wb") as out:
    run = subprocess.Popen([program, "--export", "-", "--format", "paf", "--data", data],
                           stdin=subprocess.DEVNULL, stdout=out, stderr=slave)
    os.close(slave)
    said = b""
    while True:
        try:
            piece = os.read(master, 65536)
        except OSError:
            break
        if not piece:
            break
        said += piece
    run.wait()
with open(tty_path, "wb") as tty:
    tty.write(said)
PY
grep -q "Transfering names" "$E2E_TMP/tty" || fail "no progress on a terminal's standard error"
grep -q "Transfering names" "$E2E_TMP/tty.out" && fail "progress went to standard output"
grep -v "^1 FILE" "$db/MENU.GED" | cmp -s - <(grep -v "^1 FILE" "$E2E_TMP/tty.out") ||
    fail "--export - with a terminal's standard error is not the menu's export"

# --- round trip: the 5.5.1 export imported into an empty database ---
copy=$E2E_TMP/copy
mkdir -p "$copy"
run "import of the 5.5.1 export" 0 --import "$E2E_TMP/modern.ged" --data "$copy"
run "export of the copy" 0 --export "$E2E_TMP/again.ged" --data "$copy"
# The import numbers the families in the order it meets them, so the two
# exports are compared without the family pointers and in sorted order.
diff <(grep -v '@F\|^1 FILE ' "$E2E_TMP/modern.ged" | sort) \
    <(grep -v '@F\|^1 FILE ' "$E2E_TMP/again.ged" | sort) >/dev/null ||
    fail "the round trip through the 5.5.1 export changed the database"

# --- the import's choices ---
# The GEDCOM files are copies: an import writes its report beside its file.
kennedy=$E2E_TMP/kennedy.ged
cp "$data/gedcom/kennedy.ged" "$kennedy"
family20=$E2E_TMP/family.ged
cp "$data/gedcom20/family.ged" "$family20"
printf '%s\r\n' "0 HEAD" "0 @I1@ INDI" "1 NAME John /Smith/" "1 TITL Dr" "0 TRLR" \
    >"$E2E_TMP/titled.ged"
for case in "before:Dr John Smith" "after:John Smith Dr" "occupation:John Smith" "drop:John Smith"; do
    titles=${case%%:*} name=${case#*:}
    d=$E2E_TMP/titles-$titles
    mkdir -p "$d"
    run "import --titles $titles" 0 --import "$E2E_TMP/titled.ged" --titles "$titles" --data "$d"
    grep -aq "$name  " "$d/FAMLFILE.DT4" || fail "import --titles $titles did not store '$name'"
    if [ "$titles" = occupation ]; then
        grep -aq "Dr  " "$d/FAMLFILE.DT4" || fail "import --titles occupation lost the title"
    else
        head -c 170 "$d/FAMLFILE.DT4" | tail -c 25 | grep -aq "Dr" &&
            fail "import --titles $titles put the title into the occupation"
    fi
done
notes=$E2E_TMP/notes
mkdir -p "$notes/TXT" "$E2E_TMP/withnotes"
SW_DRIVE_B=$notes run "import --notes B:\\TXT" 0 --import "$kennedy" --notes 'B:\TXT' \
    --data "$E2E_TMP/withnotes"
ls "$notes/TXT"/F1N*.TXT >/dev/null 2>&1 || fail "--notes B:\\TXT put no text file there"
ls "$E2E_TMP/withnotes"/F1N*.TXT >/dev/null 2>&1 && fail "--notes B:\\TXT left text files in the data directory"
[ -s "$E2E_TMP/kennedy.LOG" ] || fail "the import wrote no report kennedy.LOG beside kennedy.ged"
d20=$E2E_TMP/paf20
mkdir -p "$d20"
run "import --dialect 2.0" 0 --import "$family20" --dialect 2.0 \
    --date-format 1 --data "$d20"
grep -aq "04-MAY-1954" "$d20/FAMLFILE.DT4" || fail "--date-format 1 did not store 04-MAY-1954"
mkdir -p "$E2E_TMP/report"
run "import --report" 0 --import "$kennedy" --report "$E2E_TMP/kennedy.report" \
    --data "$E2E_TMP/report"

# --- refusals: status 1, one line, the database as it was ---
before=$(database_sum "$db")
mkfifo "$E2E_TMP/fifo.ged"
run "import of a FIFO" 1 --import "$E2E_TMP/fifo.ged" --data "$db"
[ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || fail "the FIFO's refusal is not one line: $(cat "$E2E_TMP/err")"
run "import of a missing file" 1 --import "$E2E_TMP/none.ged" --data "$db"
run "import in the wrong dialect" 1 --import "$family20" --data "$db"
[ "$(wc -l <"$E2E_TMP/err")" -eq 1 ] || fail "the dialect's refusal is not one line: $(cat "$E2E_TMP/err")"
[ "$(database_sum "$db")" = "$before" ] || fail "a refused import changed the database"

[ "$failed" -eq 0 ] && echo "PASS: swgedcom_command_line_test"
exit "$failed"
