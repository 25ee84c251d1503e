#!/bin/bash
# SWBOX's options screens in a real terminal (tmux at 80x25): from the main
# menu "O", screen 1 with the data path, the path changed to another
# database, F1 to screen 2 with its printer codes in their parentheses, F1
# again, and the menu then counts the other database. FOPTIONS.DT4 is
# checked byte for byte: only the path has changed.
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swbox
program="$E2E_BUILD/swbox"

e2e_init swbox-options
run="$E2E_TMP/run"
mkdir -p "$run/FIRST" "$run/SECOND"

# --- two databases: only the record lengths and the index count matter -------

# COUNT LENGTH: that many records, blank but for "*" CR LF at their end.
records() {
    local i
    for ((i = 0; i < $1; i++)); do
        printf '%*s*\r\n' $(($2 - 3)) ''
    done
}
# DIR PERSONS MARRIAGES MESSAGES LOCATIONS; one index key per person.
database() {
    records "$2" 230 > "$1/FAMLFILE.DT4"
    records "$3" 98 > "$1/MARRFILE.DT4"
    records "$4" 91 > "$1/MESSFILE.DT4"
    records "$5" 60 > "$1/LOCATEFL.DT4"
    local i
    for ((i = 1; i <= $2; i++)); do printf 'KEY%-7s' "$i"; done > "$1/ALPHFILE.DT4"
}
database "$run/FIRST" 2 1 3 1
database "$run/SECOND" 3 2 0 4

# --- the options file: the defaults of a colour monitor and a data path -------

# PATH: the 102 lines of 11 bytes.
options_file() {
    local line
    for line in "FormF=  3" "FormB=  1" "DataF=  7" "Date =  1" "Clock=  0" \
        "Comp1=15 " "Comp2= 0 " "Comp3= 0 " "Comp4= 0 " "Comp5= 0 " "Comp6= 0 " "Comp7= 0 " \
        "Reg1 =18 " "Reg2 = 0 " "Reg3 = 0 " "Reg4 = 0 " "Reg5 = 0 " "Reg6 = 0 " "Reg7 = 0 " \
        "Bold1=27 " "Bold2=69 " "Bold3= 0 " "Bold4= 0 " "Bold5= 0 " "Bold6= 0 " "Bold7= 0 " \
        "Boff1=27 " "Boff2=70 " "Boff3= 0 " "Boff4= 0 " "Boff5= 0 " "Boff6= 0 " "Boff7= 0 " \
        "Grfsp= 18" "Pause=  0" "Caplk=  0" "Bo/cm=  0" "Bcksp=  0" "CRw/o=  1" "CR&LF=  0" \
        "Horz =196" "Vert =179" "Cor. =192" "Right=195" "Down =194" "ShoGN=  1" "LPT  =  1" \
        "HEAD =  1" "CHECK=  1" "Efcts=  1" "Outpt=  0" "Month=  0" "Enter=  0" "EXTR7=  0" \
        "Othr1=Baptized:     " "Othr2=  Buried:     " "Othr3=   Other:     " \
        "Othr4=     Ref:     " "Othr5=Occupation:   " "OthrM=   Other:     " \
        "Othr =              " "Othr =              " "Othr =              "; do
        printf '%s\r\n' "$line"
    done
    printf 'PathF=%-42s%16s\r\n' "$1" ''
    for line in Init1 Init2 Init3 "Othr "; do
        printf '%s=%58s\r\n' "$line" ''
    done
}
options_file 'C:\FIRST' > "$run/FOPTIONS.DT4"
options_file 'C:\SECOND' > "$E2E_TMP/expected.DT4"
size=$(stat -c %s "$run/FOPTIONS.DT4")
[ "$size" = 1122 ] || e2e_fail "fixture FOPTIONS.DT4 is $size bytes"

# --- helpers ------------------------------------------------------------------

counts() {
    e2e_wait_row 21 "   $1 names in file"
    e2e_expect_eq "marriages" "$(e2e_row 22 | cut -c1-40 | sed 's/ *$//')" "   $2 marriages"
    e2e_expect_eq "messages" "$(e2e_row 23 | cut -c1-40 | sed 's/ *$//')" "   $3 message lines"
    e2e_expect_eq "locations" "$(e2e_row 24 | cut -c1-40 | sed 's/ *$//')" "   $4 locations"
}

# --- the run --------------------------------------------------------------------

e2e_start_program "$run" "$program"
e2e_wait_for "Push enter to start"
e2e_send Enter
e2e_wait_for "O - Options" 20
counts 2 1 3 1

e2e_type O
e2e_send Enter
e2e_wait_for "Options - Screen 1"
e2e_expect_eq "title" "$(e2e_row 1)" "$(e2e_spaces 19)Options - Screen 1"
e2e_expect_eq "path row" "$(e2e_row 17)" 'Path for .DT4 data files . . . .   C:\FIRST'
e2e_expect_eq "legend" "$(e2e_row 3)" \
    "Form Color . . . . . . . . . . .   3           0=████    8=████"

# Shift-Tab from the command field leads to the path; the new one is typed
# over the old, then F1 accepts screen 1.
e2e_send BTab
e2e_type 'C:\SECOND'
e2e_wait_row 17 'Path for .DT4 data files . . . .   C:\SECOND'
e2e_send F1
e2e_wait_for "Printer Options - Screen 2"
e2e_expect_eq "compress codes" "$(e2e_row 12)" \
    "Compress print . . . . . . . CHR\$ (15 ) (0  ) (0  ) (0  ) (0  ) (0  ) (0  )"
e2e_expect_eq "vertical" "$(e2e_row 3)" "ASCII code for vertical  (IBM=179) 179    │"
e2e_expect_eq "test prompt" "$(e2e_row 24)" "$(e2e_spaces 60)T to test printer"

# F1 on screen 2 saves; the load point reads the other database.
e2e_send F1
e2e_wait_for "O - Options" 20
counts 3 2 0 4
cmp -s "$run/FOPTIONS.DT4" "$E2E_TMP/expected.DT4" ||
    e2e_fail "FOPTIONS.DT4 is not the old file with the new path"

e2e_type S
e2e_send Enter
e2e_wait_status
e2e_expect_eq "exit" "$(cat "$E2E_TMP/status" 2>/dev/null)" "EXIT=0"
echo "PASS: swbox options screens"
