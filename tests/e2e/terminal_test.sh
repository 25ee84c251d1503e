#!/bin/bash
# The terminal back end in a real terminal (tmux at 80x25): keys typed in
# tmux arrive as the right PC key codes, code page 437 box characters and
# colours show correctly, a window smaller than 80x25 (80x24 too: tmux
# ignores the request to grow) gets a notice with a hint until it is
# resized, and the terminal is given back after a normal end, with the last
# screen's lines left on the shell's screen, and after SIGTERM, SIGINT and
# SIGHUP.
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

build=${1:?usage: terminal_test.sh BUILD_DIR}
keytest="$build/tests/sw_keytest"
[ -x "$keytest" ] || { echo "FAIL: $keytest is missing" >&2; exit 1; }

e2e_init terminal
export SW_ESC_MS=60

# --- keys, characters and colours ----------------------------------------------

e2e_start_watched "" "$keytest"
e2e_wait_for READY

e2e_expect_eq "title" "$(e2e_row 1)" " KEYTEST"
e2e_expect_eq "box row 3" "$(e2e_row 3)" "╔══════╗  ┌──────┐"
e2e_expect_eq "box row 4" "$(e2e_row 4)" "║ 437  ║  │ BOX  │"
e2e_expect_eq "box row 5" "$(e2e_row 5)" "╚══════╝  └──────┘"
e2e_expect_eq "alternate screen in use" "$(e2e_format '#{alternate_on}')" 1
e2e_expect_eq "cursor shown" "$(e2e_format '#{cursor_flag}')" 1
e2e_expect_eq "cursor place" "$(e2e_format '#{cursor_x},#{cursor_y}')" "0,7"

# PC colours as terminal colours: 15 on 1 is bright white (97) on blue (44),
# 14 on 1 yellow (93) on blue, 10 on 0 bright green (92) on black (40),
# blinking 4 on 7 red (31) on light grey (47) with blink, 7 on 0 37 on 40.
e2e_expect_eq "title colours" "$(e2e_attrs_before 1 KEYTEST)" "fg=97 bg=44 blink=0"
e2e_expect_eq "double frame colours" "$(e2e_attrs_before 3 ╔)" "fg=93 bg=44 blink=0"
e2e_expect_eq "single frame colours" "$(e2e_attrs_before 3 ┌)" "fg=92 bg=40 blink=0"
e2e_expect_eq "blinking text" "$(e2e_attrs_before 6 BLINK)" "fg=31 bg=47 blink=1"
e2e_expect_eq "plain text" "$(e2e_attrs_before 7 READY)" "fg=37 bg=40 blink=0"

# tmux key name, then the line the program prints: "KEY <name> <ascii> <ext>".
keys=(
    "F1|KEY F1 0 59"
    "C-F1|KEY Ctrl-F1 0 94"
    "C-F2|KEY Ctrl-F2 0 95"
    "M-F10|KEY Alt-F10 0 113"
    "F12|KEY Alt-F10 0 113"
    "M-s|KEY Alt-S 0 31"
    "BTab|KEY Shift-Tab 0 15"
    "Home|KEY Home 0 71"
    "End|KEY End 0 79"
    "IC|KEY Ins 0 82"
    "DC|KEY Del 0 83"
    "Escape|KEY Esc 27 0"
    "Up|KEY Up 0 72"
    "Down|KEY Down 0 80"
    "Left|KEY Left 0 75"
    "Right|KEY Right 0 77"
)
for entry in "${keys[@]}"; do
    e2e_send "${entry%%|*}"
    e2e_wait_last_line "${entry#*|}"
done
# Nothing more arrived than the keys sent, each on its own row 8-23.
row=8
for entry in "${keys[@]}"; do
    e2e_expect_eq "row $row" "$(e2e_row $row)" "${entry#*|}"
    row=$((row + 1))
done

# Typed text arrives as UTF-8: é is code page 437 character 130.
e2e_type "é"
e2e_wait_last_line "KEY char 130 130 0"
# A character code page 437 lacks is dropped (with a beep): the next key is
# the next line.
e2e_type "€"
e2e_send M-a
e2e_wait_last_line "KEY Alt-A 0 30"
e2e_send Tab
e2e_wait_last_line "KEY Tab 9 0"
e2e_send BSpace
e2e_wait_last_line "KEY Backspace 8 0"
e2e_send Enter
e2e_wait_last_line "KEY Enter 13 0"

e2e_send q
e2e_expect_given_back "normal end" 0
# The last screen's lines are left on the shell's screen, before AFTER (its
# top rows scroll into the history).
e2e_expect_screen_has "the last screen is not on the shell's screen" "READY
KEY F1 0 59
KEY Ctrl-F1 0 94"
e2e_expect_screen_has "the last key is not on the shell's screen" "KEY Enter 13 0
AFTER"
e2e_stop_session

# --- 80x24: the resize request is ignored by tmux --------------------------------

e2e_start_watched "" "$keytest" 80 24
e2e_wait_for "Window too small"
e2e_wait_for "80 x 24"
e2e_expect_screen_has "the notice says how to resize" "Please enlarge it:
drag its corner, or"
if e2e_screen | grep -qF READY; then e2e_fail "the screen was drawn in a window too small"; fi
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for READY
e2e_send q
e2e_expect_given_back "80x24, then resized" 0
e2e_stop_session

# --- a window smaller than 80x25 ---------------------------------------------------

e2e_start_watched "" "$keytest" 60 20
e2e_wait_for "Window too small"
e2e_wait_for "60 x 20"
if e2e_screen | grep -qF READY; then e2e_fail "the screen was drawn in a window too small"; fi
e2e_tmux resize-window -t "$E2E_SESSION" -x 80 -y 25
e2e_wait_for READY
e2e_expect_eq "after resize: box row 3" "$(e2e_row 3)" "╔══════╗  ┌──────┐"
if e2e_screen | grep -qF "too small"; then e2e_fail "the notice stayed after the resize"; fi
e2e_send F1
e2e_wait_last_line "KEY F1 0 59"
e2e_send q
e2e_expect_given_back "after a resize" 0
e2e_stop_session

# --- ended by a signal ----------------------------------------------------------------

for signal in TERM INT HUP; do
    case $signal in
        TERM) status=143 ;;
        INT) status=130 ;;
        HUP) status=129 ;;
    esac
    e2e_start_watched "" "$keytest"
    e2e_wait_for READY
    e2e_send F5
    e2e_wait_last_line "KEY F5 0 63"
    pid=$(e2e_program_pid)
    [ -n "$pid" ] || e2e_fail "no program process found"
    kill -"$signal" "$pid"
    e2e_expect_given_back "SIG$signal" "$status"
    e2e_stop_session
done

echo "PASS terminal_test"
