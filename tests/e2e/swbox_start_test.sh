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

build=${1:?usage: swbox_start_test.sh BUILD_DIR}
build=$(cd "$build" && pwd)
program="$build/swbox"
builder="$build/demo/make_demo_db"
for file in "$program" "$builder"; do
    [ -x "$file" ] || { echo "FAIL: $file is missing" >&2; exit 1; }
done

e2e_init swbox
export SW_ESC_MS=60
start="$E2E_TMP/start"
mkdir -p "$start/Family"
"$builder" "$start/Family" >/dev/null || e2e_fail "the demo database could not be made"

# Waits until row N of the screen is exactly TEXT.
wait_row() {
    local row=$1 text=$2 tries=300
    while [ "$tries" -gt 0 ]; do
        [ "$(e2e_row "$row")" = "$text" ] && return 0
        sleep 0.03
        tries=$((tries - 1))
    done
    e2e_fail "timed out waiting for row $row to be '$text' (it is '$(e2e_row "$row")')"
}

# Waits until the cursor stands at column COL of row ROW (both 1-based).
wait_cursor() {
    local col=$1 row=$2 tries=300 at
    while [ "$tries" -gt 0 ]; do
        at=$(e2e_format '#{cursor_x},#{cursor_y}')
        [ "$at" = "$((col - 1)),$((row - 1))" ] && return 0
        sleep 0.03
        tries=$((tries - 1))
    done
    e2e_fail "timed out waiting for the cursor at column $col, row $row (it is at $at, 0-based)"
}

# A row built from texts at their columns: pad COL TEXT [COL TEXT ...].
row_of() {
    local line="" col text
    while [ $# -gt 0 ]; do
        col=$1 text=$2
        shift 2
        while [ ${#line} -lt $((col - 1)) ]; do line="$line "; done
        line="$line$text"
    done
    printf '%s' "$line"
}

e2e_start "sh -c 'echo BEFORE; cd \"$start\" && \"$program\"; echo EXIT=\$? > \"$E2E_TMP/status\"; stty -a > \"$E2E_TMP/stty\"; echo AFTER; sleep 60'"

# --- the title and the start prompt of a first start -------------------------------
wait_row 11 "$(row_of 33 "Box Tree Chart")"
wait_row 24 "If you have only 1 disk drive, insert data disk now, then push enter to start"
wait_cursor 78 24
e2e_expect_eq "alternate screen in use" "$(e2e_format '#{alternate_on}')" 1
e2e_send Enter

# --- the first-run set-up ---------------------------------------------------------
wait_row 24 " If you have a color monitor, type C then enter, else just enter."
e2e_type c
e2e_send Enter
wait_row 1 "$(row_of 28 "Creating new options file")"
wait_row 3 "Be sure your PROGRAM disk is NOT write protected.  The options file will be"
wait_row 20 "$(row_of 1 "For example:" 20 'C:\SW\')"
wait_row 23 "$(row_of 25 "Data Path is:")"
wait_cursor 39 23
e2e_type 'c:\family'
e2e_send Enter

# --- the load point and the menu ----------------------------------------------------
wait_row 21 "   14 names in file"
[ -f "$start/FOPTIONS.DT4" ] || e2e_fail "FOPTIONS.DT4 was not written"
e2e_expect_eq "FOPTIONS.DT4 size" "$(stat -c %s "$start/FOPTIONS.DT4")" 1122
e2e_expect_eq "PathF as typed" "$(dd if="$start/FOPTIONS.DT4" bs=1 skip=798 count=9 2>/dev/null)" 'c:\family'
e2e_expect_eq "macro file" "$(stat -c %s "$start/Family/ALTKEYS.DT4")" 1505

e2e_expect_eq "row 2" "$(e2e_row 2)" "$(row_of 31 "SWBOX version 4.5B")"
e2e_expect_eq "row 12" "$(e2e_row 12)" "$(row_of 28 "B - Box tree printout")"
e2e_expect_eq "row 13" "$(e2e_row 13)" "$(row_of 28 "E - Epson printer setup")"
e2e_expect_eq "row 14" "$(e2e_row 14)" "$(row_of 28 "O - Options")"
e2e_expect_eq "row 15" "$(e2e_row 15)" "$(row_of 28 "S - Stop")"
e2e_expect_eq "row 22" "$(e2e_row 22)" "$(row_of 3 " 4 marriages" 53 "Output will be sent to")"
e2e_expect_eq "row 23" "$(e2e_row 23)" "$(row_of 3 " 9 message lines" 61 "PRINTER")"
e2e_expect_eq "row 24" "$(e2e_row 24)" "$(row_of 3 " 32 locations" 51 "(Press F9 to change output)")"
wait_cursor 50 15
# The menu in the colours of the new options file: 3 (cyan) on 1 (blue).
e2e_expect_eq "menu colours" "$(e2e_attrs_before 12 "B - Box")" "fg=36 bg=44 blink=0"

# --- F9 four times round the output devices -------------------------------------------
for device in "$(row_of 61 SCREEN)" "$(row_of 58 "DISK as pages")" \
    "$(row_of 55 "DISK as long lines")" "$(row_of 61 PRINTER)"; do
    e2e_send F9
    wait_row 23 "$(row_of 3 " 9 message lines")${device:18}"
    wait_cursor 50 15
done

# --- Stop ---------------------------------------------------------------------------------
e2e_type S
e2e_send Enter
e2e_wait_for AFTER
e2e_expect_eq "exit status" "$(cat "$E2E_TMP/status")" "EXIT=0"
e2e_expect_eq "alternate screen left" "$(e2e_format '#{alternate_on}')" 0
e2e_expect_eq "cursor shown" "$(e2e_format '#{cursor_flag}')" 1
e2e_expect_eq "the shell's screen is back" "$(e2e_row 1)" BEFORE
for flag in icanon echo isig icrnl opost; do
    grep -qE "(^| )$flag( |$)" "$E2E_TMP/stty" ||
        e2e_fail "terminal setting $flag was not restored: $(cat "$E2E_TMP/stty")"
done
e2e_stop_session
echo "PASS: swbox start-up, set-up, menu, F9 cycle and stop in a real terminal"
