#!/bin/bash
# SWGEDCOM in a real terminal (tmux at 80x25) through a whole import of a
# small GEDCOM file in the 2.1 dialect into an empty database: the menu, the
# import's explanation screen, every question of the set-up, the three
# passes with a person text file and a placeholder wife, the rebuild of the
# name index, and the files the run leaves behind, byte for byte.
#
# The file is declared "1 CHAR ANSI" (Windows-1252): its "ä" (E4) is stored
# as code page 437's 84 and shown as "ä" on the terminal.
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swgedcom
program="$E2E_BUILD/swgedcom"

e2e_init swgedcom_import
data="$E2E_TMP/data"
mkdir -p "$data"

printf '%s\r\n' \
    '0 HEAD' '1 SOUR TEST' '1 CHAR ANSI' \
    '0 @I1@ INDI' '1 NAME John /Smith/' '1 SEX M' \
    '1 BIRT' '2 DATE 4 MAY 1954' '2 PLAC Boston,Suffolk,Massachusetts' \
    '1 NOTE note one' '2 CONT note two' '2 CONT note three' '2 CONT note four' \
    '2 CONT note five' '2 CONT note six' \
    '1 FAMS @F1@' \
    $'0 @I2@ INDI' $'1 NAME Anna /L\xe4mmerhirt/' '1 SEX F' '1 FAMS @F1@' \
    '0 @I3@ INDI' '1 NAME Paul /Smith/' '1 SEX M' '1 FAMC @F1@' '1 FAMS @F2@' \
    '0 @F1@ FAM' '1 HUSB @I1@' '1 WIFE @I2@' '1 CHIL @I3@' '1 MARR' '2 DATE 12 JUN 1975' \
    '0 @F2@ FAM' '1 HUSB @I3@' \
    '0 TRLR' >"$data/IN.GED"

# --- the menu and the explanation screen ------------------------------------

e2e_start_program "$data" "$program"
e2e_wait_for "Choose a letter"
e2e_answer a
e2e_wait_for "BEFORE PROCEEDING"
e2e_expect_eq "row 1" "$(e2e_row 1)" \
    "This program will move data from a GEDCOM file to STEMWICK data files."
e2e_expect_eq "row 3" "$(e2e_row 3)" \
    "This version will read a GEDCOM file created in PAF version 2.0 or 2.1 format."
e2e_expect_eq "row 16" "$(e2e_row 16)" \
    "BE SURE TO HAVE BACKUP COPIES OF ALL EXISTING STEMWICK DATA FILES"
e2e_expect_eq "row 21" "$(e2e_row 21)" \
    "link to the previously existing data (using F8 or the peoples' numbers)."
e2e_wait_prompt "Type C to CONTINUE now or anything else to stop." 50

# --- the set-up -------------------------------------------------------------

e2e_answer c
e2e_wait_prompt 'Write to Stemwick files on drive  A: B: C: C:\PATH\' 54
e2e_expect_screen_has "the data path question is not as expected" "Type C to CONTINUE now or anything else to stop. c


Note: This program only inputs information if there is a
      corresponding field in Stemwick.

Write to Stemwick files on drive  A: B: C: C:\\PATH\\"
e2e_send Enter
e2e_wait_prompt "Name of the GEDCOM file:   example  B:SMITH.GED" 51
e2e_answer IN.GED
e2e_wait_prompt 'the message text file created on?  A: B: C: C:\PATH\' 56
e2e_expect_screen_has "the files and the counts are not as expected" "Name of the GEDCOM file:   example  B:SMITH.GED   IN.GED

OPENING IN.GED

OPENING FAMLFILE.DT4
OPENING MARRFILE.DT4
OPENING MESSFILE.DT4
OPENING LOCATEFL.DT4

Stemwick files currently contain:
 0 people
 0 marriages
 0 message lines
 0 locations

If a person has over 5 message or note lines, which drive or path do you want
the message text file created on?  A: B: C: C:\\PATH\\"
e2e_send Enter
e2e_wait_prompt "Is the Gedcom file you are reading in 2.0 or 2.1 format?  (0 or 1)" 68
e2e_answer 1
e2e_wait_prompt "                            3 = occupation field" 52
e2e_answer 3
e2e_wait_prompt "Ready to write to Stemwick file?  Y or N" 42
e2e_expect_screen_has "the import questions are not as expected" "Is the Gedcom file you are reading in 2.0 or 2.1 format?  (0 or 1) 1

2.1 Format

Move the TITLE field to:    1 = before the name
                            2 = after the name
                            3 = occupation field   3

Will read GEDCOM file in PAF version 2.1 format.

Ready to write to Stemwick file?  Y or N"

# --- the import ---------------------------------------------------------------

e2e_answer y
# The pauses of the passes and the rebuild take 14 seconds in all.
e2e_wait_for "structure is ok." 60
# A name and its key as the rebuild shows them (the padding counted in
# characters, as the terminal shows them).
name() { printf '%s%*s  %s' "$1" $((40 - ${#1})) '' "$2"; }
e2e_expect_screen_has "the passes and the rebuild are not as expected" "Checking new marriage file

 2
Adding person number 4 as a wife

Constructing alpha file - please wait
$(name "John Smith" "SMITHJOHN")
$(name "Anna Lämmerhirt" "LdMMEANNA")
$(name "Paul Smith" "SMITHPAUL")
$(name "*Unknown" "*UNKN*UNKN")

Writing new alpha index to file
All done!

It would be a good idea to run KINUTIL menu item Q to be sure the file
structure is ok."
# The program ends after a pause of 5 seconds.
e2e_wait_status 12
e2e_expect_eq "exit status" "$(cat "$E2E_TMP/status")" "EXIT=0"
e2e_stop_session

# --- the files, byte for byte -----------------------------------------------

# Links: record 1 is a space and "!", record 2 a space and a double quote, and
# so on (the character with code 32 + n).
link() { printf " \\$(printf '%03o' $((32 + $1)))"; }
none='  '

# NUMBER NAME BIRTHDATE BIRTHPLACE SEX PARENTS MARRIAGELINKS MESSAGELINKS
person() {
    printf '%-5s%-40s' "$1" "$2"
    printf '%-15s%-2s' "$3" "$4"
    printf '%-17s' '' '' '' ''                       # christening, death, burial, fifth
    printf '%-15s%-25s%-1s%-2s' '' '' "$5" "$6"      # RefNumber, Occupation, Sex, ParentsLink
    printf '%-16s%-14s%-12s' "$7" "$8" ''            # MarriageLinks, MessageLinks, ReservedText
    printf '\0\0\0\0\0\0\0\0\0\0\0\0*\r\n'
}
{
    person 1 "John Smith" "4 MAY 1954" "$(link 1)" M "$none" "$(link 1)" \
        "$(link 1)$(link 2)$(link 3)$(link 4)$(link 5)$(link 6)"
    person 2 $'Anna L\x84mmerhirt' "" "" F "$none" "$(link 1)" ""
    person 3 "Paul Smith" "" "" M "$(link 1)" "$(link 2)" ""
    person 4 "*Unknown" "" "" F "$none" "$(link 2)" ""
} >"$E2E_TMP/FAMLFILE.DT4"
# NUMBER HUSBAND WIFE DATE CHILDREN
marriage() {
    printf '%-5s%-2s%-2s%-15s%-2s%-15s%-2s%-4s%-48s*\r\n' "$1" "$2" "$3" "$4" '' '' '' '' "$5"
}
{
    marriage 1 "$(link 1)" "$(link 2)" "12 JUN 1975" "$(link 3)"
    marriage 2 "$(link 3)" "$(link 4)" "" ""
} >"$E2E_TMP/MARRFILE.DT4"
{
    n=1
    for text in "note one" "note two" "note three" "note four" "note five" '$$F1N1.TXT'; do
        printf '%-5s%-5s%-78s*\r\n' "$n" 1 "$text"
        n=$((n + 1))
    done
} >"$E2E_TMP/MESSFILE.DT4"
printf '%-5s%-5s%-40s%-5s%-2s*\r\n' 1 1 "Boston, Suffolk, Massachusetts" '' "1 " \
    >"$E2E_TMP/LOCATEFL.DT4"
printf 'SMITHJOHN LdMMEANNA SMITHPAUL *UNKN*UNKN' >"$E2E_TMP/ALPHFILE.DT4"
printf 'note six\r\n' >"$E2E_TMP/F1N1.TXT"
for file in FAMLFILE.DT4 MARRFILE.DT4 MESSFILE.DT4 LOCATEFL.DT4 ALPHFILE.DT4 F1N1.TXT; do
    if ! cmp -s "$E2E_TMP/$file" "$data/$file"; then
        diff <(od -c "$E2E_TMP/$file") <(od -c "$data/$file") | head -20 >&2
        e2e_fail "$file is not as expected"
    fi
done

echo "PASS: swgedcom imports a 2.1 file in a terminal"
