#!/bin/bash
# SWGEDCOM in a real terminal (tmux at 80x25): the menu and the export's
# explanation screen with their texts where they belong, a wrong menu answer,
# the whole export dialogue of a small database, the GEDCOM file it writes,
# and, run again, the question before an existing file is written over; then
# the same export headless, its answers piped in.
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swgedcom
program="$E2E_BUILD/swgedcom"

e2e_init swgedcom
data="$E2E_TMP/data"
mkdir -p "$data"

# --- the database: two persons, their marriage, a place, two note lines -----

# Links: record 1 is a space and "!", record 2 a space and a double quote.
one=' !'
two=' "'

# NUMBER NAME SEX BIRTHDATE BIRTHPLACE MARRIAGELINKS MESSAGELINKS
person() {
    printf '%-5s%-40s' "$1" "$2"
    printf '%-15s%-2s' "$4" "$5"
    printf '%-17s' '' '' '' ''           # christening, death, burial, fifth date
    printf '%-15s%-25s%-1s%-2s' '' '' "$3" ''  # RefNumber, Occupation, Sex, ParentsLink
    printf '%-16s%-14s%-12s' "$6" "$7" ''
    printf '\0\0\0\0\0\0\0\0\0\0\0\0*\r\n'
}
{
    person 1 "John Henry Smith" M "04 MAY 1954" "$one" "$one" "$one$two"
    person 2 "Mary Jones" F "" "" "$one" ""
} > "$data/FAMLFILE.DT4"
printf '%-5s%-2s%-2s%-15s%-2s%-15s%-2s%-4s%-48s*\r\n' 1 "$one" "$two" "12 JUN 1975" '' '' '' '' '' \
    > "$data/MARRFILE.DT4"
printf '%-5s%-5s%-78s*\r\n' 1 1 "first message line" 2 1 "second message line" > "$data/MESSFILE.DT4"
printf '%-5s%-5s%-40s%-5s%-2s*\r\n' 1 1 "Rome, Italy" '' "1 " > "$data/LOCATEFL.DT4"
for file in FAMLFILE.DT4:460 MARRFILE.DT4:98 MESSFILE.DT4:182 LOCATEFL.DT4:60; do
    size=$(stat -c %s "$data/${file%:*}")
    [ "$size" = "${file#*:}" ] || e2e_fail "fixture ${file%:*} is $size bytes"
done
cp "$data/FAMLFILE.DT4" "$E2E_TMP/persons.before"

# --- the menu ---------------------------------------------------------------

e2e_start_program "$data" "$program"
e2e_wait_for "Choose a letter"
check_menu() {
    e2e_expect_eq "row 1" "$(e2e_row 1)" "$(e2e_spaces 24)SWGEDCOM Version 1.9"
    e2e_expect_eq "row 2" "$(e2e_row 2)" ""
    e2e_expect_eq "row 3" "$(e2e_row 3)" \
        "  A GEDCOM file is a file in a special format which can be read by other"
    e2e_expect_eq "row 4" "$(e2e_row 4)" \
        "  genealogy programs.  You can exchange data with other people which use"
    e2e_expect_eq "row 5" "$(e2e_row 5)" "  different computers or different programs."
    e2e_expect_eq "row 8" "$(e2e_row 8)" "$(e2e_spaces 20)C - Create a GEDCOM file   (export data)"
    e2e_expect_eq "row 9" "$(e2e_row 9)" "$(e2e_spaces 20)A - Add GEDCOM file to Stemwick  (import data)"
    e2e_expect_eq "row 10" "$(e2e_row 10)" "$(e2e_spaces 20)S - Stop"
    e2e_expect_eq "row 13" "$(e2e_row 13)" "$(e2e_spaces 24)Choose a letter"
    e2e_expect_eq "cursor after the prompt" "$(e2e_cursor)" "41,13"
}
check_menu

# A wrong answer: the menu is drawn again, the answer gone.
e2e_type "X"
e2e_wait_row 13 "$(e2e_spaces 24)Choose a letter X"
e2e_send Enter
e2e_wait_row 13 "$(e2e_spaces 24)Choose a letter"
check_menu

# --- the explanation screen -------------------------------------------------

e2e_answer c
e2e_wait_for "CREATE A GEDCOM FILE"
e2e_expect_eq "title" "$(e2e_row 1)" "$(e2e_spaces 23)CREATE A GEDCOM FILE"
e2e_expect_eq "row 2" "$(e2e_row 2)" \
    "This program can create a Gedcom file which can be read by PAF or any other"
e2e_expect_eq "row 8" "$(e2e_row 8)" "   - in Stemwick -      - in Gedcom file -"
e2e_expect_eq "row 14" "$(e2e_row 14)" "   Fifth date               >   not copied"
e2e_expect_eq "row 22" "$(e2e_row 22)" "   Text files (\$\$)          >   Notes"
e2e_expect_eq "row 23" "$(e2e_row 23)" ""
e2e_wait_prompt "Type C to CONTINUE now or anything else to stop." 50
e2e_expect_eq "prompt row" "$(e2e_cursor)" "50,24"

# --- the set-up -------------------------------------------------------------

e2e_answer C
e2e_wait_prompt 'Read Stemwick files on drive:  A: B: C: C:\PATH\' 52
e2e_send Enter
e2e_wait_prompt "Name of the GEDCOM file:   example  B:SMITH.GED" 51
e2e_answer OUT.GED
e2e_wait_prompt "Ready to create GEDCOM file? (Y or N)" 39
expected_setup="OPENING OUT.GED

OPENING FAMLFILE.DT4
OPENING MARRFILE.DT4
OPENING MESSFILE.DT4
OPENING LOCATEFL.DT4

Stemwick files currently contain:
 2 people
 1 marriages
 2 message lines
 1 locations

This version will copy all names from Stemwick files.  If you wish to
copy only some of the names, use the program TRIMSET first.

This version creates GEDCOM files in PAF 2.1 format.

2.1 Format

Ready to create GEDCOM file? (Y or N)"
e2e_expect_screen_has "the set-up texts are not as expected" "$expected_setup"

# --- the export ---------------------------------------------------------------

e2e_answer Y
e2e_wait_for FINISHED
expected_export="Ready to create GEDCOM file? (Y or N) Y


Transfering names

 2 Mary Jones

Marriages

 1

FINISHED"
e2e_expect_screen_has "the export's progress is not as expected" "$expected_export"
e2e_wait_status
e2e_expect_eq "exit status" "$(cat "$E2E_TMP/status")" "EXIT=0"
# The program has left the alternate screen; its last screen's lines stay on
# the shell's screen to be read.
e2e_expect_eq "after the end: alternate screen" "$(e2e_format '#{alternate_on}')" 0
e2e_expect_screen_has "the last screen is not left on the shell's screen" "$expected_export"
e2e_stop_session

# The file, byte for byte; the database is unchanged.
months=(JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC)
read -r day month year < <(date '+%d %m %Y')
today="$day ${months[$((10#$month - 1))]} $year"
{
    printf '0 HEAD\r\n1 SOUR Stemwick 4.3\r\n1 DEST PAF\r\n1 DATE %s\r\n1 FILE OUT.GED\r\n' "$today"
    printf '0 @I1@ INDI\r\n1 NAME John Henry /Smith/\r\n1 SEX M\r\n'
    printf '1 BIRT\r\n2 DATE 04 MAY 1954\r\n2 PLAC %-40s\r\n' "Rome, Italy"
    printf '1 NOTE %-78s\r\n2 CONT %-78s\r\n' "first message line" "second message line"
    printf '1 FAMS @F1@\r\n'
    printf '0 @I2@ INDI\r\n1 NAME Mary  /Jones/\r\n1 SEX F\r\n1 FAMS @F1@\r\n'
    printf '0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 MARR\r\n2 DATE 12 JUN 1975\r\n'
    printf '0 TRLR\r\n'
} > "$E2E_TMP/expected.ged"
if ! cmp -s "$E2E_TMP/expected.ged" "$data/OUT.GED"; then
    diff <(od -c "$E2E_TMP/expected.ged") <(od -c "$data/OUT.GED") | head -20 >&2
    e2e_fail "OUT.GED is not the expected GEDCOM file"
fi
cmp -s "$E2E_TMP/persons.before" "$data/FAMLFILE.DT4" || e2e_fail "FAMLFILE.DT4 was changed"

# --- again: the file exists now, and Q stops the run ---------------------------

e2e_start_program "$data" "$program"
e2e_wait_for "Choose a letter"
e2e_answer C
e2e_wait_for "CREATE A GEDCOM FILE"
e2e_answer C
e2e_wait_prompt 'Read Stemwick files on drive:  A: B: C: C:\PATH\' 52
e2e_send Enter
e2e_wait_prompt "Name of the GEDCOM file:   example  B:SMITH.GED" 51
e2e_answer OUT.GED
e2e_wait_prompt "Do you want to Write over it or Quit? (W or Q)" 48
e2e_wait_for "OUT.GED already exists."
e2e_answer q
e2e_wait_prompt "push enter" 11
screen=$(e2e_screen)
case "$screen" in
    *"Do you want to Write over it or Quit? (W or Q) q

Program stopped - no merging done

push enter") ;;
    *) e2e_fail "the stop routine's texts are not as expected" ;;
esac
e2e_send Enter
e2e_wait_status
e2e_expect_eq "exit status after the stop" "$(cat "$E2E_TMP/status")" "EXIT=0"
cmp -s "$E2E_TMP/expected.ged" "$data/OUT.GED" || e2e_fail "OUT.GED was changed by a run that quit"
e2e_stop_session

# --- headless: the answers on a pipe, each line an Enter --------------------------

piped="$E2E_TMP/piped"
mkdir -p "$piped"
cp "$data"/*.DT4 "$piped/"
(cd "$piped" && printf 'C\nC\n\nOUT.GED\nY\n' | "$program" > "$E2E_TMP/piped.out" 2> "$E2E_TMP/piped.err")
status=$?
[ "$status" = 0 ] || { cat "$E2E_TMP/piped.err" >&2; e2e_fail "the headless run ended with status $status"; }
cmp -s "$E2E_TMP/expected.ged" "$piped/OUT.GED" || e2e_fail "the headless run wrote another OUT.GED"
grep -qx "FINISHED" "$E2E_TMP/piped.out" || e2e_fail "the headless run did not show FINISHED"
grep -qx " 2 people" "$E2E_TMP/piped.out" || e2e_fail "the headless run did not show the counts"

echo "PASS: swgedcom export in a terminal and headless"
