#!/bin/bash
# A stop and a continue in a real terminal (tmux at 80x25, an interactive
# bash with job control as the user's shell): kill -TSTP stops the program
# and gives the shell its screen and cursor back; fg takes the terminal again
# and the program's screen and cursor come back as they were, a hidden cursor
# hidden and a shown one in its shape. Ctrl-Z is a key, never a stop.
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" tests/sw_keytest
keytest="$E2E_BUILD/tests/sw_keytest"

e2e_init terminal_stop
export SW_ESC_MS=60

e2e_cursor_flag_is() {
    [ "$(e2e_format '#{cursor_flag}')" = "$1" ]
}

e2e_wait_cursor_flag() {
    e2e_poll 300 e2e_cursor_flag_is "$1" ||
        e2e_fail "$2: cursor flag $(e2e_format '#{cursor_flag}'), expected $1"
}

e2e_start "env PS1='SHELL> ' HISTFILE=/dev/null bash --norc --noprofile -i"
e2e_wait_for "SHELL>"
e2e_type "$keytest"
e2e_send Enter
e2e_wait_for READY
e2e_wait_cursor_flag 1 "at the start"

# Ctrl-Z reaches the program as a key.
e2e_send C-z
e2e_wait_last_line "KEY char 26 26 0"

# The insert shape (a block), then the cursor hidden.
e2e_send b
e2e_wait_last_line "KEY 'b' 98 0"
# A hidden cursor stays where the last text ended: the rows tell the keys.
e2e_send h
e2e_wait_row 10 "KEY 'h' 104 0"
e2e_wait_cursor_flag 0 "hidden by the program"

# What the program writes from here on.
out="$E2E_TMP/output"
e2e_tmux pipe-pane -O -t "$E2E_SESSION" "cat > '$out'"

pid=$(e2e_program_pid)
[ -n "$pid" ] || e2e_fail "no program process found"
kill -TSTP "$pid"
e2e_wait_for "Stopped"
case $(ps -o stat= -p "$pid") in
    T*) ;;
    *) e2e_fail "the program did not stop: $(ps -o stat= -p "$pid")" ;;
esac
e2e_expect_eq "stopped: alternate screen" "$(e2e_format '#{alternate_on}')" 0
e2e_wait_cursor_flag 1 "stopped: the shell's cursor"

e2e_type fg
e2e_send Enter
e2e_wait_for READY
# A key read after the continue: by then the screen has been drawn again.
e2e_send x
e2e_wait_row 11 "KEY 'x' 120 0"
e2e_expect_eq "continued: alternate screen" "$(e2e_format '#{alternate_on}')" 1
e2e_expect_eq "continued: box row 3" "$(e2e_row 3)" "╔══════╗  ┌──────┐"
e2e_wait_cursor_flag 0 "continued: the hidden cursor"

# Shown again, the cursor has the block shape it had before the stop: the
# shape is sent again after the terminal was taken back (the stop left the
# terminal's default shape).
e2e_send v
e2e_wait_row 12 "KEY 'v' 118 0"
e2e_wait_cursor_flag 1 "shown again"
e2e_tmux pipe-pane -t "$E2E_SESSION"
written=$(LC_ALL=C tr '\033' '%' < "$out")
since_continue=${written##*%\[?1049h}
[ "$since_continue" != "$written" ] || e2e_fail "the alternate screen was not entered again"
case $since_continue in
    *"%[2 q"*) ;;
    *) e2e_fail "the block shape was not set again after the continue" ;;
esac

e2e_send q
e2e_wait_for "SHELL>"
echo "PASS terminal_stop_test"
