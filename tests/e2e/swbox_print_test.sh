#!/bin/bash
# SWBOX's printed and disk output in a real terminal (tmux at 80x25), on the
# demo database: one chart of Queen Victoria's descendants (box type 1,
# boxes 20 wide, three generations) sent three ways in one session:
#
#   1. to a disk file as pages (F9 twice): graphic lines, regular, normal
#      size; the file holds the regular printer codes, then strips of 80
#      columns, each of all 27 page lines and a form feed;
#   2. to a disk file as long lines (F9 once more): plain characters, no
#      dialogue; every page line whole, no codes, no form feeds;
#   3. sideways to LPT1 (F9 once more; LPT1 writes to LPT1.PRN): regular
#      width, tall letters; the printer codes, the line spacing, one print
#      line per page column (a blank column only CR LF), ESC "2" CR and the
#      form feed;
#   4. in a second session, to LPT1 as a FIFO that nobody reads: the
#      "printer not ready" message within a few seconds, and Esc back to
#      the menu.
#
# The three files must show the same chart: the pages laid side by side are
# the long lines once their line characters are made plain, and the columns
# that sideways printing leaves blank are the blank columns of the pages.
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/swbox_chart_questions.sh"

e2e_use_build "${1:-}" swbox demo/make_demo_db
program="$E2E_BUILD/swbox"
command -v python3 >/dev/null || { echo "FAIL: python3 is needed to check the files" >&2; exit 1; }

e2e_init swbox-print
export SW_ESC_MS=60
unset SW_LPT1 SW_LPT2
run="$E2E_TMP/run"
e2e_demo_database "$run" --options

e2e_start_program "$run" "$program"
e2e_wait_for "ush enter to start"
e2e_send Enter
back_at_menu "PRINTER"

# --- 1. disk as pages -------------------------------------------------------------
e2e_send F9
e2e_wait_for "SCREEN"
e2e_send F9
e2e_wait_for "DISK as pages"
answer "S - Stop" B
file_name PAGES.TXT
chart_of_victoria
answer "Output with IBM graphic lines?  Y or n" Y
answer "(R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit" R
answer "(N)ormal size or (C)ompressed or (W)ide carriage compressed" N
back_at_menu "DISK as pages"

# --- 2. disk as long lines --------------------------------------------------------
e2e_send F9
e2e_wait_for "DISK as long lines"
answer "S - Stop" B
file_name LINES.TXT
chart_of_victoria
answer "Output with IBM graphic lines?  Y or n" N
back_at_menu "DISK as long lines"

# --- 3. sideways to LPT1 ----------------------------------------------------------
e2e_send F9
e2e_wait_for "PRINTER"
answer "S - Stop" B
chart_of_victoria
answer "(R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit" S
answer " 2 = compressed width (half the paper, twice the time)" 1
answer " 1 = tall letters   2 = short letters" 1
back_at_menu "PRINTER"

answer "S - Stop" S
e2e_wait_status
e2e_expect_eq "exit status" "$(cat "$E2E_TMP/status" 2>/dev/null)" "EXIT=0"

# --- the files ---------------------------------------------------------------------
python3 - "$run" <<'EOF' || e2e_fail "the output files are not what the routes write"
import os
import sys

run = sys.argv[1]
def read(name):
    with open(os.path.join(run, name), "rb") as f:
        return f.read()

problems = []
def check(what, ok):
    if not ok:
        problems.append(what)

CRLF = b"\r\n"
L = 10 * 3 - 3          # page lines of box type 1, three generations
STRIP = 20 * (80 // 20)  # normal size with boxes 20 wide
CODES = b"\x12" + bytes(6)

# 2. Long lines: L lines of W plain characters, nothing else.
lines_file = read("LINES.TXT")
check("LINES.TXT ends with a line end", lines_file.endswith(CRLF))
lines = lines_file[: -len(CRLF)].split(CRLF)
W = len(lines[0])
check(f"LINES.TXT has {L} lines (it has {len(lines)})", len(lines) == L)
check(f"W = {W} is a whole number of boxes", W > 0 and W % 20 == 0)
check("every long line is W wide", all(len(line) == W for line in lines))
check("no form feed, no codes in LINES.TXT", b"\f" not in lines_file and b"\x12" not in lines_file)
check("only plain characters in LINES.TXT", all(b < 128 for b in lines_file))
check("the root's name on line 2", b"VICTORIA HANOVER" in lines[1])
check("plain corners", b"+" in lines[0] and b"-" in lines[0])

# 1. Pages: the codes, then ceil(W / STRIP) pages of L lines of STRIP columns.
pages_file = read("PAGES.TXT")
check("PAGES.TXT starts with the regular codes 18 and six zeros", pages_file.startswith(CODES))
pages = pages_file[len(CODES):].split(b"\f")
page_count = -(-W // STRIP)
check(f"{page_count} form feeds in PAGES.TXT (there are {len(pages) - 1})",
      len(pages) == page_count + 1 and pages[-1] == b"")
strips = []
for number, page in enumerate(pages[:-1], 1):
    rows = page.split(CRLF)
    check(f"page {number} has {L} lines", len(rows) == L + 1 and rows[-1] == b"")
    check(f"page {number}: every line {STRIP} wide", all(len(r) == STRIP for r in rows[:-1]))
    strips.append(rows[:-1])
check("graphic corner on page 1", b"\xda" in pages[0])
plain = bytes.maketrans(bytes([196, 179, 192, 195, 194, 218, 191, 217, 197, 180, 193]),
                        b"-|+++++++++")
if all(len(s) == L for s in strips):
    for n in range(L):
        whole = b"".join(s[n] for s in strips)[:W].translate(plain)
        check(f"line {n + 1}: the pages side by side are the long line", whole == lines[n])

# 3. Sideways: one print line per page column, bottom page line first.
side = read("LPT1.PRN")
D = 14 * L
check("LPT1.PRN starts with the codes and ESC 3 18",
      side.startswith(CODES + b"\x1b3\x12"))
check("LPT1.PRN ends with ESC 2, CR and one form feed",
      side.endswith(b"\x1b2\r\f") and side.count(b"\x1b2\r\f") == 1)
body = side[len(CODES) + 3 : -4]
pos = 0
blank = []
while pos < len(body):
    if body[pos : pos + 2] == CRLF:
        blank.append(True)
        pos += 2
        continue
    head = body[pos : pos + 4]
    if head != b"\x1bK" + bytes([D % 256, D // 256]):
        problems.append(f"column {len(blank) + 1}: no ESC K with D = {D} at byte {pos}")
        break
    pos += 4 + D
    if body[pos : pos + 5] != b"\x1b3\x12" + CRLF:
        problems.append(f"column {len(blank) + 1}: no ESC 3 18 and CR LF after the image")
        break
    pos += 5
    blank.append(False)
check(f"{W} print lines, one per page column (there are {len(blank)})", len(blank) == W)
if len(blank) == W:
    columns_blank = [all(line[c : c + 1] == b" " for line in lines) for c in range(W)]
    check("blank print lines are the blank page columns", blank == columns_blank)

if problems:
    print("\n".join(problems), file=sys.stderr)
    sys.exit(1)
print(f"pages: {page_count} of {STRIP} columns; long lines: {L} of {W}; sideways: {W} print lines")
EOF
# --- 4. a printer that takes nothing ----------------------------------------------
# LPT1 is a FIFO that nobody reads. The chart run must not freeze: after the
# readiness prompt and the questions, "Printer not ready - press Esc to
# cancel" comes within a few seconds, Esc goes back to the menu, and the
# terminal is given back sane at the end.
e2e_stop_session
fifo="$E2E_TMP/printer-fifo"
mkfifo "$fifo" || e2e_fail "no FIFO could be made"
wrapper="$E2E_TMP/swbox-fifo-printer"
printf '#!/bin/sh\nSW_LPT1="%s" exec "%s"\n' "$fifo" "$program" > "$wrapper"
chmod +x "$wrapper"
e2e_start_watched "$run" "$wrapper"
e2e_wait_for "ush enter to start"
e2e_send Enter
back_at_menu "PRINTER"
answer "S - Stop" B
answer "Be sure printer is ready - push Enter" ""
chart_of_victoria
answer "(R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit" R
e2e_wait_for "Can your printer make graphic lines with IBM graphic characters?"
started=$(date +%s%N)
e2e_send Enter
e2e_wait_for "Printer not ready - press Esc to cancel" 5
shown=$(date +%s%N)
e2e_send Escape
back_at_menu "PRINTER"
back=$(date +%s%N)
e2e_expect_eq "the message row after Esc" \
    "$(e2e_screen | grep -c "Printer not ready")" 0
echo "printer not ready: message after $(( (shown - started) / 1000000 )) ms," \
     "menu $(( (back - shown) / 1000000 )) ms after Esc"
answer "S - Stop" S
e2e_expect_given_back "stopped after a print given up" 0

echo "PASS: swbox printed and disk output"
