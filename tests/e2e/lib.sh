# Shared helpers for end-to-end tests that drive a program in tmux.
#
# Source this file from a test script, then:
#
#   e2e_init NAME                 a private tmux server (tmux -L) and a temp dir ($E2E_TMP);
#                                 both are removed on exit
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
    E2E_TMP=$(mktemp -d "${TMPDIR:-/tmp}/sw-e2e-$1.XXXXXX")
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

# Polls every 30 ms.
e2e_wait_for() {
    local text=$1 seconds=${2:-10}
    local tries=$((seconds * 1000 / 30))
    while [ "$tries" -gt 0 ]; do
        if e2e_screen 2>/dev/null | grep -qF -- "$text"; then
            return 0
        fi
        sleep 0.03
        tries=$((tries - 1))
    done
    e2e_fail "timed out waiting for '$text'"
}

e2e_wait_last_line() {
    local text=$1 seconds=${2:-10}
    local tries=$((seconds * 1000 / 30))
    local y line
    while [ "$tries" -gt 0 ]; do
        y=$(e2e_format '#{cursor_y}')
        if [ "$y" -gt 0 ]; then
            line=$(e2e_row "$y")
            if [ "$line" = "$text" ]; then
                return 0
            fi
        fi
        sleep 0.03
        tries=$((tries - 1))
    done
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
