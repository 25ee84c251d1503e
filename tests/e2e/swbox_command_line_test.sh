#!/usr/bin/env bash
# swbox's chart from the command line as a script runs it, on the demo
# database: bad usage (status 2, a line saying what is wrong and the usage
# on standard error); Queen Victoria's chart as .txt, byte for byte what the
# menu's "DISK as long lines" writes for the same answers once iconv has
# made it UTF-8 and tr has dropped the CRs; a name that two persons match
# (status 1 and both listed), no match, a file that cannot be written; the
# database's directory left without FOPTIONS.DT4, ALTKEYS.DT4 or any other
# new file; and the chart as SVG, PDF and PNG, which xmllint, pdfinfo and
# pdftotext accept. Nothing reaches standard output.
#
# $1 is the CMake build directory.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swbox demo/make_demo_db
e2e_temp swbox_command_line
swbox=$E2E_BUILD/swbox
failed=0
# A sanitizer build tells of the leaks it was told to overlook; that is no
# output of the program.
export LSAN_OPTIONS=print_suppressions=0

fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# run WHAT STATUS ARGS...: runs swbox with ARGS in $dir, output to
# $E2E_TMP/out and $E2E_TMP/err; fails unless the status is STATUS.
run() {
    local what=$1 want=$2
    shift 2
    (cd "$dir" && "$swbox" "$@" >"$E2E_TMP/out" 2>"$E2E_TMP/err" </dev/null)
    local status=$?
    [ "$status" -eq "$want" ] || fail "$what: status $status, not $want ($(head -c 300 "$E2E_TMP/err"))"
    [ -s "$E2E_TMP/out" ] && fail "$what wrote to standard output"
}

# The lines of standard error.
err_lines() {
    wc -l <"$E2E_TMP/err" | tr -d ' '
}

dir=$E2E_TMP/db
e2e_demo_database "$dir"
before=$(cd "$dir" && ls && md5sum ./*)

# --- bad usage ---
for args in "--chart" "--chart 1" "--output x.txt" "--chart 1 --output x.doc" \
    "--chart 1 --output x.txt --width 17" "--chart 1 --output x.txt --width 61" \
    "--chart 1 --output x.txt --generations 7" "--chart 1 --output x.txt --box-type 3" \
    "--chart 1 --output x.txt --upper maybe" "--chart ab --output x.txt" "--bogus"; do
    # shellcheck disable=SC2086
    run "bad usage '$args'" 2 $args
    grep -q "^swbox: " "$E2E_TMP/err" || fail "bad usage '$args': no line saying what is wrong"
    grep -q "^Usage: swbox " "$E2E_TMP/err" || fail "bad usage '$args': no usage line"
done
"$swbox" --help >"$E2E_TMP/help" 2>&1 || fail "--help failed"
for text in "--chart PERSON --output FILE" "--spouse-numbers" "accented letters finds no one"; do
    grep -q -- "$text" "$E2E_TMP/help" || fail "--help does not tell of '$text'"
done

# --- the .txt is the menu's long lines in UTF-8 ---
# Victoria is person 1; boxes 20 wide, three generations, the other answers
# the defaults, graphic lines. The menu runs headless in a copy of the
# database with an options file.
menu=$E2E_TMP/menu
e2e_demo_database "$menu" --options
(cd "$menu" && printf '\n{F9}{F9}{F9}B\n{Esc}MENU.TXT\n1\n1\n20\n\n\n\n3\nY\nS\n' |
    "$swbox" >/dev/null 2>&1) || fail "the menu's long-lines run failed"
[ -s "$menu/MENU.TXT" ] || fail "the menu wrote no MENU.TXT"
run "victoria by number" 0 --chart 1 --width 20 --generations 3 --output "$E2E_TMP/v.txt"
[ -s "$E2E_TMP/err" ] && fail "the chart wrote to standard error: $(cat "$E2E_TMP/err")"
iconv -f CP437 -t UTF-8 "$menu/MENU.TXT" | tr -d '\r' | cmp -s - "$E2E_TMP/v.txt" ||
    fail "the .txt is not the menu's long lines in UTF-8 with LF line ends"
grep -q "VICTORIA HANOVER" "$E2E_TMP/v.txt" || fail "Victoria is not in her chart"
grep -q "┌" "$E2E_TMP/v.txt" || fail "the .txt has no box corners in UTF-8"
# "12 x" is person 12 by the number rule; by name, the one Victoria
# Adelaide; the options' upper-case answer N.
run "the number rule" 0 --chart "1 Somebody" --width 20 --generations 3 --output "$E2E_TMP/n.txt"
cmp -s "$E2E_TMP/v.txt" "$E2E_TMP/n.txt" || fail "'1 Somebody' is not person 1"
run "by name" 0 --chart "Victoria Adelaide Saxe-Coburg" --upper N --output "$E2E_TMP/a.txt"
# The root's name, cut to fit, is on the second line, in mixed case.
sed -n 2p "$E2E_TMP/a.txt" | grep -q "Victoria .*Saxe-Coburg" ||
    fail "the chart by name is not Victoria Adelaide's"
grep -q "VICTORIA" "$E2E_TMP/a.txt" && fail "--upper N still wrote capitals"

# --- names that match several persons, or no one ---
run "two Victorias" 1 --chart "Victoria ?" --output "$E2E_TMP/x.txt"
grep -q "^swbox: 'Victoria ?' matches 2 persons" "$E2E_TMP/err" || fail "no line saying two match"
grep -q "^ *1  Victoria Hanover " "$E2E_TMP/err" || fail "person 1 is not listed"
grep -q "^ *3  Victoria Adelaide" "$E2E_TMP/err" || fail "person 3 is not listed"
[ -e "$E2E_TMP/x.txt" ] && fail "a name of several persons wrote a chart"
run "no match" 1 --chart "Nobody Atall" --output "$E2E_TMP/x.txt"
[ "$(err_lines)" = 1 ] || fail "no match: not one line on standard error"
run "accented letters" 1 --chart "Victöria Hanover" --output "$E2E_TMP/x.txt"
run "no such number" 1 --chart 999 --output "$E2E_TMP/x.txt"
[ "$(err_lines)" = 1 ] || fail "no such number: not one line on standard error"

# --- a file that cannot be written ---
run "a missing directory" 1 --chart 1 --output "$E2E_TMP/no/such/dir/c.txt"
[ "$(err_lines)" = 1 ] || fail "a missing directory: not one line on standard error"
grep -q "^swbox: cannot write " "$E2E_TMP/err" || fail "a missing directory: no reason"
mkdir -p "$E2E_TMP/adir.svg"
run "a directory as the file" 1 --chart 1 --output "$E2E_TMP/adir.svg"

# --- the database's directory has nothing new ---
run "into the database's directory" 0 --chart 1 --output chart.txt
rm -f "$dir/chart.txt"
[ "$(cd "$dir" && ls && md5sum ./*)" = "$before" ] ||
    fail "the runs changed the database's directory: $(ls "$dir")"
[ -e "$dir/FOPTIONS.DT4" ] && fail "FOPTIONS.DT4 was created"
[ -e "$dir/ALTKEYS.DT4" ] && fail "ALTKEYS.DT4 was created"

# --- --data, and the options file's data path (the current directory in
# the demo's) ---
other=$E2E_TMP/other
mkdir -p "$other"
cp "$menu/FOPTIONS.DT4" "$other/"
dir=$other
run "--data given" 0 --chart 1 --width 20 --generations 3 --output "$E2E_TMP/d.txt" --data "$menu"
cmp -s "$E2E_TMP/v.txt" "$E2E_TMP/d.txt" || fail "--data did not chart the database it names"
run "the options' data path" 1 --chart 1 --output "$E2E_TMP/d.txt"
grep -q "^swbox: no database in the current directory" "$E2E_TMP/err" ||
    fail "the options' data path: $(cat "$E2E_TMP/err")"
[ "$(ls "$other")" = "FOPTIONS.DT4" ] || fail "files were made beside the options file"
dir=$E2E_TMP/db

# --- pictures ---
run "svg" 0 --chart 1 --output "$E2E_TMP/chart.svg"
xmllint --noout "$E2E_TMP/chart.svg" || fail "xmllint refuses the SVG"
grep -q "<text" "$E2E_TMP/chart.svg" || fail "the SVG has no text elements"
run "pdf" 0 --chart 1 --box-type 2 --output "$E2E_TMP/chart.pdf"
pdfinfo "$E2E_TMP/chart.pdf" >/dev/null 2>&1 || fail "pdfinfo refuses the PDF"
pdftotext "$E2E_TMP/chart.pdf" - | grep -q "VICTORIA HANOVER" || fail "the PDF's text has no Victoria"
run "png" 0 --chart 1 --output "$E2E_TMP/chart.PNG"
[ "$(head -c 4 "$E2E_TMP/chart.PNG" | od -An -tx1 | tr -d ' ')" = "89504e47" ] ||
    fail "the PNG is no PNG"

[ "$failed" = 0 ] || exit 1
echo "PASS: swbox --chart from the command line"
