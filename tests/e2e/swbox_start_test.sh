#!/bin/bash
# SWBOX in a real terminal (tmux at 80x25): the first start in an empty
# directory (title, start prompt, colour question, set-up screen, a data path
# typed in small letters), the loading lines, the main menu with the four
# counts of a real database, F9 four times round the output devices, "S" to
# stop, and the terminal given back as it was.
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swbox demo/make_demo_db
program="$E2E_BUILD/swbox"

e2e_init swbox
export SW_ESC_MS=60
start="$E2E_TMP/start"
mkdir -p "$start"
e2e_demo_database "$start/Family"

e2e_start_watched "$start" "$program"

# --- the title and the start prompt of a first start -------------------------------
e2e_wait_row 11 "$(e2e_row_of 33 "Box Tree Chart")"
e2e_wait_row 24 "If you have only 1 disk drive, insert data disk now, then push enter to start"
e2e_wait_cursor 78 24
e2e_expect_eq "alternate screen in use" "$(e2e_format '#{alternate_on}')" 1
e2e_send Enter

# --- the first-run set-up ---------------------------------------------------------
e2e_wait_row 24 " If you have a color monitor, type C then enter, else just enter."
e2e_type c
e2e_send Enter
e2e_wait_row 1 "$(e2e_row_of 28 "Creating new options file")"
e2e_wait_row 3 "Be sure your PROGRAM disk is NOT write protected.  The options file will be"
e2e_wait_row 20 "$(e2e_row_of 1 "For example:" 20 'C:\SW\')"
e2e_wait_row 23 "$(e2e_row_of 25 "Data Path is:")"
e2e_wait_cursor 39 23
e2e_type 'c:\family'
e2e_send Enter

# --- the load point and the menu ----------------------------------------------------
e2e_wait_row 21 "   14 names in file"
[ -f "$start/FOPTIONS.DT4" ] || e2e_fail "FOPTIONS.DT4 was not written"
e2e_expect_eq "FOPTIONS.DT4 size" "$(stat -c %s "$start/FOPTIONS.DT4")" 1122
e2e_expect_eq "PathF as typed" "$(dd if="$start/FOPTIONS.DT4" bs=1 skip=798 count=9 2>/dev/null)" 'c:\family'
e2e_expect_eq "macro file" "$(stat -c %s "$start/Family/ALTKEYS.DT4")" 1505

e2e_expect_eq "row 2" "$(e2e_row 2)" "$(e2e_row_of 31 "SWBOX version 4.5B")"
e2e_expect_eq "row 12" "$(e2e_row 12)" "$(e2e_row_of 28 "B - Box tree printout")"
e2e_expect_eq "row 13" "$(e2e_row 13)" "$(e2e_row_of 28 "E - Epson printer setup")"
e2e_expect_eq "row 14" "$(e2e_row 14)" "$(e2e_row_of 28 "O - Options")"
e2e_expect_eq "row 15" "$(e2e_row 15)" "$(e2e_row_of 28 "S - Stop")"
e2e_expect_eq "row 22" "$(e2e_row 22)" "$(e2e_row_of 3 " 4 marriages" 53 "Output will be sent to")"
e2e_expect_eq "row 23" "$(e2e_row 23)" "$(e2e_row_of 3 " 9 message lines" 61 "PRINTER")"
e2e_expect_eq "row 24" "$(e2e_row 24)" "$(e2e_row_of 3 " 32 locations" 51 "(Press F9 to change output)")"
e2e_wait_cursor 50 15
# The menu in the colours of the new options file: 3 (cyan) on 1 (blue).
e2e_expect_eq "menu colours" "$(e2e_attrs_before 12 "B - Box")" "fg=36 bg=44 blink=0"

# --- F9 four times round the output devices -------------------------------------------
for device in "$(e2e_row_of 61 SCREEN)" "$(e2e_row_of 58 "DISK as pages")" \
    "$(e2e_row_of 55 "DISK as long lines")" "$(e2e_row_of 61 PRINTER)"; do
    e2e_send F9
    e2e_wait_row 23 "$(e2e_row_of 3 " 9 message lines")${device:18}"
    e2e_wait_cursor 50 15
done

# --- Stop ---------------------------------------------------------------------------------
e2e_type S
e2e_send Enter
e2e_expect_given_back "stop" 0
e2e_stop_session
echo "PASS: swbox start-up, set-up, menu, F9 cycle and stop in a real terminal"
