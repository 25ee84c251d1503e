#!/bin/bash
# SWBOX's chart as a picture, from the menu, in a real terminal (tmux at
# 80x25) on the demo database: Queen Victoria's descendants (box type 1,
# boxes 20 wide, three generations), three times in one session:
#
#   1. DISK as pages to CHART.PDF: no graphic, print-kind or size question;
#      back at the menu right after the chart questions. The PDF has one
#      Letter sheet (SW_PAPER=letter) for each page the pages route prints
#      of the same chart into PAGES.TXT (its form feeds), and pdftotext
#      finds the names;
#   2. DISK as long lines to CHART.SVG: one poster page, accepted by
#      xmllint, every box text a <text> element;
#   3. DISK as long lines to CHART.PNG, over a file that was there before:
#      a PNG now, the old bytes gone, no scratch file left.
#
# With E2E_IMAGES=DIR, the PNG is copied to DIR/swbox-chart-picture.png
# (the README's picture).
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"
. "$here/swbox_chart_questions.sh"

e2e_use_build "${1:-}" swbox demo/make_demo_db
program="$E2E_BUILD/swbox"
for tool in pdfinfo pdftotext xmllint python3; do
    command -v "$tool" >/dev/null || { echo "FAIL: $tool is needed to check the pictures" >&2; exit 1; }
done

e2e_init swbox-picture
export SW_ESC_MS=60
export SW_PAPER=letter
run="$E2E_TMP/run"
e2e_demo_database "$run" --options

printf 'an old chart\n' >"$run/CHART.PNG"

e2e_start_program "$run" "$program"
e2e_wait_for "ush enter to start"
e2e_send Enter
back_at_menu "PRINTER"

# --- 1. DISK as pages to a PDF ------------------------------------------------------
e2e_send F9
e2e_wait_for "SCREEN"
e2e_send F9
e2e_wait_for "DISK as pages"
answer "S - Stop" B
file_name CHART.PDF
chart_of_victoria
back_at_menu "DISK as pages"
answer "S - Stop" B
file_name PAGES.TXT
chart_of_victoria
answer "Output with IBM graphic lines?  Y or n" Y
answer "(R)egular print or (S)ideways or (H)P Deskjet/Laser landscape or (Q)uit" R
answer "(N)ormal size or (C)ompressed or (W)ide carriage compressed" N
back_at_menu "DISK as pages"

# --- 2. and 3. DISK as long lines to an SVG and a PNG ---------------------------------
e2e_send F9
e2e_wait_for "DISK as long lines"
answer "S - Stop" B
file_name chart.svg
chart_of_victoria
back_at_menu "DISK as long lines"
answer "S - Stop" B
file_name CHART.PNG
chart_of_victoria
back_at_menu "DISK as long lines"

answer "S - Stop" S
e2e_wait_status
e2e_expect_eq "exit status" "$(cat "$E2E_TMP/status" 2>/dev/null)" "EXIT=0"

# --- the files ------------------------------------------------------------------------
[ -f "$run/CHART.PDF" ] || e2e_fail "no CHART.PDF"
[ -f "$run/CHART.SVG" ] || e2e_fail "no CHART.SVG (the name in capitals)"
info=$(pdfinfo "$run/CHART.PDF") || e2e_fail "pdfinfo refuses CHART.PDF"
pages=$(printf '%s\n' "$info" | sed -n 's/^Pages: *//p')
size=$(printf '%s\n' "$info" | sed -n 's/^Page size: *//p')
strips=$(tr -cd '\f' <"$run/PAGES.TXT" | wc -c)
[ "$strips" -gt 1 ] || e2e_fail "PAGES.TXT has $strips pages"
e2e_expect_eq "PDF pages against the pages route's" "$pages" "$strips"
e2e_expect_eq "PDF page size" "$size" "612 x 792 pts (letter)"
title=$(printf '%s\n' "$info" | sed -n 's/^Title: *//p')
case "$title" in
    "Descendants of Victoria"*) ;;
    *) e2e_fail "PDF title: $title" ;;
esac
text=$(pdftotext "$run/CHART.PDF" -) || e2e_fail "pdftotext refuses CHART.PDF"
for name in "VICTORIA HANOVER" "GEORGE WINDSOR" "Mary Teck"; do
    printf '%s' "$text" | grep -q "$name" || e2e_fail "the PDF's text lacks $name"
done

xmllint --noout "$run/CHART.SVG" || e2e_fail "xmllint refuses CHART.SVG"
[ "$(grep -c '<g class="page"' "$run/CHART.SVG")" = 1 ] || e2e_fail "the SVG is not one poster page"
grep -q '<text class="text" [^>]*xml:space="preserve">VICTORIA' "$run/CHART.SVG" ||
    e2e_fail "the SVG has no text element for Victoria"

python3 - "$run" <<'EOF' || e2e_fail "CHART.PNG is not the picture"
import os, struct, sys
run = sys.argv[1]
data = open(os.path.join(run, "CHART.PNG"), "rb").read()
assert data[:8] == b"\x89PNG\r\n\x1a\n", data[:16]
width, height = struct.unpack(">II", data[16:24])
assert 0 < width <= 32000 and 0 < height <= 32000, (width, height)
assert b"an old chart" not in data
assert not os.path.exists(os.path.join(run, "CHART.PNG.$$$"))
EOF

if [ -n "${E2E_IMAGES:-}" ]; then
    cp "$run/CHART.PNG" "$E2E_IMAGES/swbox-chart-picture.png"
fi
echo "PASS: swbox_picture_test"
