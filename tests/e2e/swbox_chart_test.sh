#!/bin/bash
# SWBOX's box chart in a real terminal (tmux at 80x25) on the demo database
# (four generations of Queen Victoria's family): F9 to the screen, "B", a
# name search with a wildcard that offers two people and is given up, a
# second one that finds Victoria alone, F1, the chart questions with their
# sample boxes answered as offered, the chart on the screen, the arrow keys,
# End and Home, and Esc back to the menu, then "S".
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swbox demo/make_demo_db
program="$E2E_BUILD/swbox"

e2e_init swbox-chart
export SW_ESC_MS=60
run="$E2E_TMP/run"
e2e_demo_database "$run" --options

# COUNT line characters ─.
rule() { e2e_repeat "$1" '─'; }

e2e_start_program "$run" "$program"

# --- to the menu, output to the screen ------------------------------------------------
e2e_wait_row 24 "$(e2e_row_of 30 "Push enter to start")"
e2e_send Enter
e2e_wait_row 21 "   14 names in file"
e2e_send F9
e2e_wait_row 23 "$(e2e_row_of 4 "9 message lines" 61 SCREEN)"

# --- B and the person prompt ------------------------------------------------------------
e2e_type B
e2e_send Enter
prompt="DISPLAY descendant Box Tree chart for:"
e2e_wait_row 1 "$prompt"

# "Victoria ?" is any surname with the given part VICTO: persons 1 and 3,
# two at a time, so the first comes with the promise of more.
e2e_type 'Victoria ?'
e2e_send Enter
victoria="$(e2e_row_of 1 "1     Victoria Hanover" 48 "24 MAY 1819")"
e2e_wait_row 22 "$victoria"
e2e_expect_eq "prompt with more" "$(e2e_row 24)" \
    "Push F1 if this is the correct person or TAB to continue searching. F7=abort"
e2e_send Tab
e2e_wait_row 22 "$(e2e_row_of 1 "3     Victoria Adelaide Saxe-Coburg" 48 "21 NOV 1840")"
last_prompt="Push F1 if this is the correct person or F7 to abort search."
e2e_expect_eq "prompt of the last" "$(e2e_row 24)" "$last_prompt"
# F7 gives up: the whole attempt again, a clean screen and the prompt.
e2e_send F7
e2e_wait_row 22 ""
e2e_wait_row 1 "$prompt"

# "? Hanover" is the surname HANOV with any given part: Victoria alone.
e2e_type '? Hanover'
e2e_send Enter
e2e_wait_row 22 "$victoria"
e2e_expect_eq "one match" "$(e2e_row 24)" "$last_prompt"
e2e_send F1

# --- the questions, answered as offered ---------------------------------------------------
e2e_wait_row 3 "$(e2e_row_of 1 "Box type 1 or box type 2" 30 1)"
e2e_wait_row 12 "$(e2e_row_of 37 "TYPE 1")"
e2e_expect_eq "row 1" "$(e2e_row 1)" "$(e2e_row_of 1 "$prompt" 40 "Victoria Hanover")"
e2e_expect_eq "sample 1 top" "$(e2e_row 5)" "$(e2e_spaces 24)┌$(rule 27)┐"
e2e_expect_eq "sample 1 name" "$(e2e_row 6)" "$(e2e_spaces 24)│    Amos Wendel Harlan     │"
e2e_expect_eq "sample 2 top" "$(e2e_row 15)" "$(e2e_spaces 10)┌$(rule 55)┐"
e2e_expect_eq "sample 2 type" "$(e2e_row 24)" "$(e2e_row_of 37 "TYPE 2")"
e2e_send Enter
e2e_wait_row 5 "$(e2e_row_of 1 "Width of each box to be how many characters?  18 - 60" 57 30)"
e2e_expect_eq "width note" "$(e2e_row 7)" "A width of 30 or less permits up to 130 boxes horizontally"
e2e_send Enter
e2e_wait_row 6 "With that box width, the maximum number of boxes horizontally is  130"
e2e_wait_row 7 "$(e2e_row_of 1 "Show descendant's names as UPPERCASE and spouse's names as Lowercase?" 73 Y)"
e2e_send Enter
e2e_wait_row 9 "$(e2e_row_of 1 "If multiple spouses, do you want to show which spouse produced which kids?" 78 N)"
e2e_send Enter
e2e_wait_row 13 "$(e2e_row_of 1 "Show code numbers?" 50 N)"
e2e_send Enter
e2e_wait_row 15 "$(e2e_row_of 1 "Print how many generations? (2-6)" 50 6)"
e2e_send Enter

# --- the chart on the screen ------------------------------------------------------------
# Six positions (Victoria's four children, two of them with descendants):
# the root stands at position 3, columns 61 to 90, with ─ where other
# boxes have ┴, its name centred in the 27 columns inside.
status=" Use ARROW keys to move.  Also  HOME  END,  ESC to quit"
e2e_wait_row 25 "$status"
e2e_expect_eq "root top" "$(e2e_row 1)" "$(e2e_spaces 60)┌$(rule 19)"
e2e_expect_eq "root name" "$(e2e_row 2)" "$(e2e_spaces 60)│     VICTORIA HANOV"
# Page line 9 (lines 8 and 10 are not shown): the children's run, ┌ at
# position 1, ┬ at position 2, the root's line ┴ at position 3.
e2e_expect_eq "connector" "$(e2e_row 8)" "$(e2e_spaces 14)┌$(rule 29)┬$(rule 29)┴$(rule 5)"
e2e_expect_eq "child top" "$(e2e_row 9)" "┌$(rule 13)┴$(rule 13)┐ ┌$(rule 13)┴$(rule 13)┐"

# Right: from column 1 to column 30; the root box comes whole.
e2e_send Right
e2e_wait_row 1 "$(e2e_spaces 31)┌$(rule 27)┐"
e2e_expect_eq "root name after Right" "$(e2e_row 2)" "$(e2e_spaces 31)│     VICTORIA HANOVER      │"

# Down: page lines 21 to 37 (the chart's last) without 28 and 30; blank
# rows below them; the status line stays.
e2e_send Down
top="┌$(rule 13)┴$(rule 13)┐"
e2e_wait_row 1 " $top $top"
e2e_expect_eq "last line" "$(e2e_row 15)" "$(e2e_spaces 31)└$(rule 27)┘ └$(rule 18)"
e2e_expect_eq "blank below" "$(e2e_row 16)" ""
e2e_expect_eq "blank at the end" "$(e2e_row 23)" ""
e2e_expect_eq "status after Down" "$(e2e_row 25)" "$status"

# Up: the top again, slid in from the hidden page.
e2e_send Up
e2e_wait_row 1 "$(e2e_spaces 31)┌$(rule 27)┐"
e2e_wait_row 25 "$status"

# End: 6 positions of 30 give x = 180 - 60 = 120; page line 9 there is the
# run's ─ up to column 134, ┬ at 135, ┐ at 165.
e2e_send End
e2e_wait_row 8 "$(rule 15)┬$(rule 29)┐"
e2e_expect_eq "nothing of generation 1 right of the root" "$(e2e_row 1)" ""
e2e_send Home
e2e_wait_row 1 "$(e2e_spaces 60)┌$(rule 19)"

# --- Esc ends the run; the menu again, then S ------------------------------------------------
e2e_send Escape
e2e_wait_row 12 "$(e2e_row_of 28 "B - Box tree printout")"
e2e_wait_row 23 "$(e2e_row_of 4 "9 message lines" 61 SCREEN)"
e2e_type S
e2e_send Enter
e2e_wait_status
e2e_expect_eq "exit status" "$(cat "$E2E_TMP/status" 2>/dev/null)" "EXIT=0"
e2e_stop_session
echo "PASS: swbox chart from a name search to the screen viewer and back to the menu"
