# Shared helpers for end-to-end tests that drive a program in tmux.
#
# Source this file from a test script, then:
#
#   e2e_init NAME                 a private tmux server (tmux -L) and a temp dir ($E2E_TMP);
#                                 both are removed on exit
#   e2e_temp NAME                 only the temp dir ($E2E_TMP, removed on exit), for a
#                                 test that runs its programs headless, without tmux
#   e2e_start COMMAND [COLS ROWS] a detached session "main" running COMMAND (default 80x25)
#   e2e_wait_for TEXT [SECONDS]   wait until TEXT appears on the screen
#   e2e_wait_last_line TEXT [S]   wait until the line just above the cursor is exactly TEXT
#   e2e_send KEY...               tmux key names (F1, C-F1, M-s, BTab, Escape ...)
#   e2e_type TEXT                 literal text (UTF-8), never read as key names
#   e2e_screen                    the screen: 25 lines of UTF-8, trailing blanks removed
#   e2e_screen_colours            the same with tmux's normalised SGR sequences
#   e2e_row N                     line N (1-based) of the screen
#   e2e_format FORMAT             a tmux format of the pane (#{cursor_x}, #{alternate_on} ...)
#   e2e_attrs_before ROW TEXT     the colour state where TEXT starts on ROW, as
#                                 "fg=<SGR> bg=<SGR> blink=<0|1>"
#   e2e_program_pid               pid of the first child of the pane's process (the program
#                                 under a "sh -c" wrapper)
#   e2e_expect_eq WHAT GOT WANT   fail with the screen printed unless GOT = WANT
#   e2e_fail MESSAGE              print MESSAGE and the screen, exit 1
#   e2e_stop_session              end the session (the server stays for the next one)
#
# Programs of the build and the sessions that run them:
#
#   e2e_use_build DIR [PROGRAM...]
#                                 the CMake build directory as $E2E_BUILD (absolute); each
#                                 PROGRAM (a path inside it) must be an executable
#   e2e_need FILE...              fail unless every FILE is an executable
#   e2e_demo_database DIR [ARG]   the demo database made in DIR by the build's
#                                 make_demo_db (ARG: --options for its options file)
#   e2e_start_program DIR PROGRAM [COLS ROWS]
#                                 a session running PROGRAM in DIR (none: here); its exit
#                                 status is written as "EXIT=<n>" to $E2E_TMP/status
#   e2e_start_watched DIR PROGRAM [COLS ROWS]
#                                 the same between a line BEFORE on the shell's screen and
#                                 a line AFTER, with `stty -a` kept in $E2E_TMP/stty
#   e2e_wait_status [SECONDS]     wait until the program has ended ($E2E_TMP/status
#                                 written; 9 seconds unless told)
#   e2e_expect_given_back HOW N   after e2e_start_watched: the program ended with status N
#                                 and gave the terminal back as it was
#
# Checks of the screen:
#
#   e2e_wait_row N TEXT           wait until line N of the screen is exactly TEXT
#   e2e_cursor                    the cursor as COL,ROW (both 1-based)
#   e2e_wait_cursor COL ROW       wait until the cursor stands there (both 1-based)
#   e2e_wait_prompt TEXT COL      wait until the cursor's line is exactly TEXT and the
#                                 cursor stands at column COL of it
#   e2e_expect_screen_has MESSAGE TEXT
#                                 fail with MESSAGE unless the screen holds TEXT (lines)
#   e2e_answer TEXT               type TEXT, then Enter
#   e2e_row_of COL TEXT [COL TEXT ...]
#                                 a line with each TEXT starting at its column (1-based;
#                                 the texts before the last one plain ASCII)
#   e2e_repeat COUNT TEXT         TEXT COUNT times; e2e_spaces COUNT: COUNT blanks
#
# Keys sent before the program has switched its terminal to raw input are
# echoed and lost: always wait for a text first. Send a lone Escape in its
# own e2e_send call and wait longer than the program's Esc time (SW_ESC_MS).

E2E_SERVER=""
E2E_SESSION="main"
E2E_TMP=""

# Box characters and key texts are UTF-8.
export LC_ALL=C.UTF-8

e2e_tmux() {
    tmux -L "$E2E_SERVER" -f /dev/null "$@"
}

e2e_cleanup() {
    if [ -n "$E2E_SERVER" ]; then
        e2e_tmux kill-server >/dev/null 2>&1 || true
    fi
    if [ -n "$E2E_TMP" ] && [ -d "$E2E_TMP" ]; then
        rm -rf "$E2E_TMP"
    fi
}

e2e_init() {
    if ! command -v tmux >/dev/null 2>&1; then
        echo "FAIL: tmux is not installed; the end-to-end tests need it" >&2
        exit 1
    fi
    E2E_SERVER="sw-e2e-$1-$$"
    e2e_temp "$1"
}

e2e_temp() {
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/sw-e2e-$1.XXXXXX") ||
        { echo "FAIL: no temporary directory" >&2; exit 1; }
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM HUP
}

e2e_start() {
    local command=$1 cols=${2:-80} rows=${3:-25}
    e2e_tmux new-session -d -s "$E2E_SESSION" -x "$cols" -y "$rows" "$command" ||
        e2e_fail "could not start tmux"
    # After the session exists (in the config file it crashed tmux 3.3a).
    e2e_tmux set-option -g window-size manual >/dev/null
    local size
    size=$(e2e_format '#{pane_width}x#{pane_height}')
    e2e_expect_eq "pane size" "$size" "${cols}x${rows}"
}

e2e_stop_session() {
    e2e_tmux kill-session -t "$E2E_SESSION" >/dev/null 2>&1 || true
}

e2e_screen() {
    e2e_tmux capture-pane -p -t "$E2E_SESSION"
}

e2e_screen_colours() {
    e2e_tmux capture-pane -p -e -t "$E2E_SESSION"
}

e2e_row() {
    e2e_screen | sed -n "$1p"
}

e2e_format() {
    e2e_tmux display-message -p -t "$E2E_SESSION" "$1"
}

e2e_fail() {
    echo "FAIL: $1" >&2
    echo "----- screen -----" >&2
    e2e_screen >&2 2>/dev/null || echo "(no screen)" >&2
    echo "------------------" >&2
    exit 1
}

e2e_expect_eq() {
    if [ "$2" != "$3" ]; then
        e2e_fail "$1: got '$2', expected '$3'"
    fi
}

# Runs COMMAND (a function and its arguments) every 30 ms, TRIES times at
# the most, until it succeeds; fails when it never did.
e2e_poll() {
    local tries=$1
    shift
    while [ "$tries" -gt 0 ]; do
        "$@" && return 0
        sleep 0.03
        tries=$((tries - 1))
    done
    return 1
}

e2e_screen_shows() {
    e2e_screen 2>/dev/null | grep -qF -- "$1"
}

e2e_wait_for() {
    local text=$1 seconds=${2:-10}
    e2e_poll $((seconds * 1000 / 30)) e2e_screen_shows "$text" ||
        e2e_fail "timed out waiting for '$text'"
}

# Sets the caller's `line` to the line above the cursor (none on the first).
e2e_last_line_is() {
    local y
    y=$(e2e_format '#{cursor_y}')
    [ "$y" -gt 0 ] || return 1
    line=$(e2e_row "$y")
    [ "$line" = "$1" ]
}

e2e_wait_last_line() {
    local text=$1 seconds=${2:-10} line=""
    e2e_poll $((seconds * 1000 / 30)) e2e_last_line_is "$text" ||
        e2e_fail "timed out waiting for the line '$text' above the cursor (last: '$line')"
}

e2e_send() {
    e2e_tmux send-keys -t "$E2E_SESSION" "$@"
}

e2e_type() {
    e2e_tmux send-keys -t "$E2E_SESSION" -l -- "$1"
}

e2e_program_pid() {
    local shell_pid
    shell_pid=$(e2e_format '#{pane_pid}')
    ps -o pid= --ppid "$shell_pid" | head -n 1 | tr -d ' '
}

# Reads tmux's SGR sequences from the top of the screen (tmux writes only
# the changes, carried over from line to line) up to TEXT on ROW and prints
# the foreground, background and blink in effect there.
e2e_attrs_before() {
    local row=$1 text=$2
    e2e_screen_colours | sed -n "1,${row}p" | awk -v row="$row" -v text="$text" '
        BEGIN { fg = "39"; bg = "49"; blink = 0; esc = sprintf("%c", 27) }
        {
            line = $0
            while (length(line) > 0) {
                if (NR == row && substr(line, 1, length(text)) == text) {
                    printf "fg=%s bg=%s blink=%d\n", fg, bg, blink
                    found = 1
                    exit
                }
                if (substr(line, 1, 2) == esc "[") {
                    end = index(line, "m")
                    n = split(substr(line, 3, end - 3), p, ";")
                    if (n == 0) { n = 1; p[1] = "0" }
                    for (i = 1; i <= n; i++) {
                        v = p[i] + 0
                        if (v == 0) { fg = "39"; bg = "49"; blink = 0 }
                        else if (v == 5) blink = 1
                        else if (v == 25) blink = 0
                        else if ((v >= 30 && v <= 39) || (v >= 90 && v <= 97)) fg = v ""
                        else if ((v >= 40 && v <= 49) || (v >= 100 && v <= 107)) bg = v ""
                    }
                    line = substr(line, end + 1)
                } else {
                    line = substr(line, 2)
                }
            }
        }
        END { if (!found) print "not found" }'
}

# --- programs of the build and the sessions that run them ------------------------

E2E_BUILD=""

e2e_use_build() {
    if [ -z "${1:-}" ]; then
        echo "usage: $(basename "$0") BUILD_DIR" >&2
        exit 1
    fi
    E2E_BUILD=$(cd "$1" && pwd) || { echo "FAIL: no build directory $1" >&2; exit 1; }
    shift
    local program
    for program in "$@"; do
        e2e_need "$E2E_BUILD/$program"
    done
}

e2e_need() {
    local file
    for file in "$@"; do
        [ -x "$file" ] || { echo "FAIL: $file is missing" >&2; exit 1; }
    done
}

e2e_demo_database() {
    local dir=$1
    shift
    mkdir -p "$dir"
    "$E2E_BUILD/demo/make_demo_db" "$dir" "$@" >/dev/null ||
        e2e_fail "the demo database could not be made"
}

# The sh -c command line of a session: PROGRAM run in DIR, its status
# written, then a wait that keeps the pane (and what the program left on it)
# until the session is ended. WATCHED adds the lines BEFORE and AFTER and the
# terminal settings after the program.
e2e_program_command() {
    local dir=$1 program=$2 watched=$3
    local run="\"$program\""
    if [ -n "$dir" ]; then
        run="cd \"$dir\" && $run"
    fi
    if [ "$watched" = 1 ]; then
        printf '%s' "sh -c 'echo BEFORE; $run; echo EXIT=\$? > \"$E2E_TMP/status\"; stty -a > \"$E2E_TMP/stty\"; echo AFTER; sleep 60'"
    else
        printf '%s' "sh -c '$run; echo EXIT=\$? > \"$E2E_TMP/status\"; sleep 60'"
    fi
}

e2e_start_program() {
    rm -f "$E2E_TMP/status"
    e2e_start "$(e2e_program_command "$1" "$2" 0)" "${3:-80}" "${4:-25}"
}

e2e_start_watched() {
    rm -f "$E2E_TMP/status" "$E2E_TMP/stty"
    e2e_start "$(e2e_program_command "$1" "$2" 1)" "${3:-80}" "${4:-25}"
}

e2e_wait_status() {
    local seconds=${1:-9}
    e2e_poll $((seconds * 1000 / 30)) test -s "$E2E_TMP/status" ||
        e2e_fail "the program did not end"
}

# The shell's screen is back (alternate screen left, its earlier line still
# there or scrolled into its history), the cursor shows, and the terminal settings are sane again (line
# editing, echo, signals, CR to NL, output processing).
e2e_expect_given_back() {
    local how=$1 status=$2 flag
    e2e_wait_for AFTER
    e2e_expect_eq "$how: alternate screen" "$(e2e_format '#{alternate_on}')" 0
    e2e_expect_eq "$how: cursor shown" "$(e2e_format '#{cursor_flag}')" 1
    # The program's last screen is written after BEFORE and may have
    # scrolled it into the history: the first line of history and screen.
    e2e_expect_eq "$how: first row" \
        "$(e2e_tmux capture-pane -p -S - -t "$E2E_SESSION" | sed -n 1p)" BEFORE
    e2e_expect_eq "$how: exit status" "$(cat "$E2E_TMP/status")" "EXIT=$status"
    for flag in icanon echo isig icrnl opost; do
        if ! grep -qE "(^| )$flag( |$)" "$E2E_TMP/stty"; then
            e2e_fail "$how: terminal setting $flag was not restored: $(cat "$E2E_TMP/stty")"
        fi
    done
}

# --- checks of the screen -------------------------------------------------------

e2e_row_is() {
    [ "$(e2e_row "$1")" = "$2" ]
}

e2e_wait_row() {
    e2e_poll 300 e2e_row_is "$1" "$2" ||
        e2e_fail "timed out waiting for row $1 to be '$2' (it is '$(e2e_row "$1")')"
}

e2e_cursor() {
    local at
    at=$(e2e_format '#{cursor_x},#{cursor_y}')
    echo "$((${at%,*} + 1)),$((${at#*,} + 1))"
}

e2e_cursor_at() {
    [ "$(e2e_cursor)" = "$1,$2" ]
}

e2e_wait_cursor() {
    e2e_poll 300 e2e_cursor_at "$1" "$2" ||
        e2e_fail "timed out waiting for the cursor at column $1, row $2 (it is at $(e2e_cursor))"
}

# tmux does not show a prompt's trailing blanks: TEXT is the line without them.
e2e_prompt_is() {
    local at
    at=$(e2e_cursor)
    [ "$at" = "$2,${at#*,}" ] && [ "$(e2e_row "${at#*,}")" = "$1" ]
}

e2e_wait_prompt() {
    e2e_poll 300 e2e_prompt_is "$1" "$2" ||
        e2e_fail "timed out waiting for the prompt '$1' with the cursor at column $2"
}

e2e_expect_screen_has() {
    local message=$1 text=$2 screen
    screen=$(e2e_screen)
    case "$screen" in
        *"$text"*) ;;
        *) e2e_fail "$message" ;;
    esac
}

e2e_answer() {
    e2e_type "$1"
    e2e_send Enter
}

e2e_row_of() {
    local line="" col text
    while [ $# -gt 0 ]; do
        col=$1 text=$2
        shift 2
        while [ ${#line} -lt $((col - 1)) ]; do line="$line "; done
        line="$line$text"
    done
    printf '%s' "$line"
}

e2e_repeat() {
    local out="" i
    for ((i = 0; i < $1; i++)); do out="$out$2"; done
    printf '%s' "$out"
}

e2e_spaces() {
    printf '%*s' "$1" ''
}
