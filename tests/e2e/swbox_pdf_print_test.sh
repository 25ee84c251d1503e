#!/bin/bash
# SWBOX printing to the virtual printer in a real terminal (tmux at 80x25),
# on the demo database: Queen Victoria's chart (box type 1, boxes 20 wide,
# three generations) printed sideways and then by pages, with LPT1 set to
# pdf:victoria.pdf. Each print is a job of its own: the sideways chart is
# victoria.pdf, the chart by pages victoria-2.pdf. pdfinfo opens both; the
# pages' text holds Victoria's name, the sideways chart none (it is dots);
# both name Letter pages.
#
# With E2E_IMAGES=DIR, page 1 of the sideways chart is drawn into
# DIR/swbox-sideways-pdf-page1.png (150 dots per inch) for the README.
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/swbox_chart_questions.sh"

e2e_use_build "${1:-}" swbox demo/make_demo_db
program="$E2E_BUILD/swbox"
for tool in pdfinfo pdftotext pdftoppm; do
    command -v $tool >/dev/null || { echo "FAIL: $tool (poppler-utils) is needed" >&2; exit 1; }
done

e2e_init swbox-pdf-print
export SW_ESC_MS=60 SW_PAPER=letter
unset SW_LPT2
run="$E2E_TMP/run"
e2e_demo_database "$run" --options
export SW_LPT1="pdf:$E2E_TMP/victoria.pdf"

e2e_start_program "$run" "$program"
e2e_wait_for "ush enter to start"
e2e_send Enter
back_at_menu "PRINTER"

# --- 1. sideways ------------------------------------------------------------------
answer "S - Stop" B
chart_of_victoria
answer "(R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit" S
answer " 2 = compressed width (half the paper, twice the time)" 1
answer " 1 = tall letters   2 = short letters" 1
back_at_menu "PRINTER"

# --- 2. by pages ------------------------------------------------------------------
answer "S - Stop" B
chart_of_victoria
answer "(R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit" R
answer "Can your printer make graphic lines with IBM graphic characters?  Y or n" Y
answer "(N)ormal size or (C)ompressed or (W)ide carriage compressed" N
back_at_menu "PRINTER"

answer "S - Stop" S
e2e_wait_status
e2e_expect_eq "exit status" "$(cat "$E2E_TMP/status" 2>/dev/null)" "EXIT=0"

# --- the PDFs ----------------------------------------------------------------------
sideways=$E2E_TMP/victoria.pdf
pages=$E2E_TMP/victoria-2.pdf
[ -f "$sideways" ] || e2e_fail "no victoria.pdf for the sideways chart"
[ -f "$pages" ] || e2e_fail "no victoria-2.pdf for the chart by pages"
[ -e "$E2E_TMP/victoria-3.pdf" ] && e2e_fail "a third PDF for two jobs"

page_count() { pdfinfo "$1" 2>/dev/null | sed -n 's/^Pages: *//p'; }
sideways_pages=$(page_count "$sideways")
pages_pages=$(page_count "$pages")
[ -n "$sideways_pages" ] && [ "$sideways_pages" -ge 1 ] || e2e_fail "pdfinfo cannot open victoria.pdf"
[ -n "$pages_pages" ] && [ "$pages_pages" -ge 1 ] || e2e_fail "pdfinfo cannot open victoria-2.pdf"
pdfinfo "$sideways" | grep -q "^Page size: *612 x 792 pts" || e2e_fail "victoria.pdf is not on Letter"
pdfinfo "$pages" | grep -q "^Page size: *612 x 792 pts" || e2e_fail "victoria-2.pdf is not on Letter"

pdftotext -f 1 -l 1 "$pages" - | grep -q "VICTORIA HANOVER" ||
    e2e_fail "page 1 of the chart by pages lacks Victoria's name"
[ -z "$(pdftotext "$sideways" - | tr -d ' \n\f')" ] ||
    e2e_fail "the sideways chart has text; it is all dots"

pdftoppm -r 150 -png -f 1 -l 1 -singlefile "$sideways" "$E2E_TMP/page1" ||
    e2e_fail "page 1 of the sideways chart cannot be drawn"
if [ -n "${E2E_IMAGES:-}" ]; then
    cp "$E2E_TMP/page1.png" "$E2E_IMAGES/swbox-sideways-pdf-page1.png"
fi
echo "sideways: $sideways_pages pages, by pages: $pages_pages pages"
echo "PASS: swbox printed to pdf: destinations"
