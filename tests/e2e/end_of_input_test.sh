#!/usr/bin/env bash
# End of input at every prompt of both programs, run headless: keys come from
# standard input and run out while the program waits at the prompt. Each
# program must end in an orderly way: status 3, its one line on standard
# error (no sanitizer report, no crash), the prompt on the last screen, and
# the database, the options file and every other file as they were.
#
# $1 is the CMake build directory (it holds the programs and the demo
# database).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swbox swgedcom
build=$E2E_BUILD
data=$here/../data
e2e_temp end_of_input
tmp=$E2E_TMP

# The starting directory of a case: the demo database with its options file,
# and what the case adds or takes away.
prepare() {
    local dir=$1 setup=$2
    rm -rf "$dir"
    cp -r "$build/demo-database" "$dir"
    chmod -R u+w "$dir"
    case $setup in
        demo) ;;
        first-run) rm -f "$dir/FOPTIONS.DT4" ;;
        no-data-path)
            # The options name a data directory that is not there.
            sed 's/^PathF=        /PathF=C:\\NODIR/' "$dir/FOPTIONS.DT4" >"$dir/F.TMP"
            mv "$dir/F.TMP" "$dir/FOPTIONS.DT4"
            ;;
        old-ged) printf '0 HEAD\r\n0 TRLR\r\n0 TRLR\r\n' >"$dir/OUT.GED" ;;
        ged21) cp "$data/gedcom/shakespeare.ged" "$dir/IN.GED" ;;
        ged20) cp "$data/gedcom20/family.ged" "$dir/IN.GED" ;;
        *) echo "unknown set-up $setup" >&2; exit 2 ;;
    esac
}

# Every file of a directory with its checksum.
fingerprint() {
    (cd "$1" && find . -type f ! -name '*.out' ! -name '*.err' -print0 | sort -z |
        xargs -0 md5sum)
}

# program | set-up | keys typed before the input ends (printf form) | a text
# of the prompt the program waits at
cases=(
    "swbox|first-run||push enter to start"
    "swbox|first-run|\n|type C then enter"
    "swbox|demo||Push enter to start"
    "swbox|no-data-path|\n|Push enter"
    "swbox|demo|\n|Box tree printout"
    "swbox|demo|\n{F9}b\n|descendant Box Tree chart for:"
    "swbox|demo|\n{F9}b\nVictoria Hanover\n|Push F1 if this is the correct person"
    "swbox|demo|\n{F9}b\n1\n|Box type 1 or box type 2"
    "swbox|demo|\n{F9}b\n1\n\n|Width of each box"
    "swbox|demo|\n{F9}b\n1\n\n\n\n|UPPERCASE"
    "swbox|demo|\n{F9}b\n1\n\n\n\n\n\n\n\n\n|ESC to quit"
    "swbox|demo|\n{F9}{F9}b\n|Output will go to file:"
    "swbox|demo|\no\n|Options - Screen 1"
    "swbox|demo|\no\n{F5}|Options - Screen"
    "swbox|demo|\ne\n|program the Epson printer now"
    "swgedcom|demo||Choose a letter"
    "swgedcom|demo|x\n|Choose a letter"
    "swgedcom|demo|C\n|Type C to CONTINUE"
    "swgedcom|demo|C\nC\n|Read Stemwick files on drive"
    "swgedcom|demo|C\nC\n\n|Name of the GEDCOM file"
    "swgedcom|old-ged|C\nC\n\nOUT.GED\n|Write over it or Quit"
    "swgedcom|demo|C\nC\n\nNEW.GED\n|Ready to create GEDCOM file"
    "swgedcom|demo|C\nC\n\n\n|push enter"
    "swgedcom|demo|A\nC\n|Write to Stemwick files on drive"
    "swgedcom|ged21|A\nC\n\nIN.GED\n|message text file created on"
    "swgedcom|ged21|A\nC\n\nIN.GED\n\n|2.0 or 2.1 format"
    "swgedcom|ged21|A\nC\n\nIN.GED\n\n1\n|3 = occupation field"
    "swgedcom|ged21|A\nC\n\nIN.GED\n\n1\n1\n|Ready to add to Stemwick file"
    "swgedcom|ged21|A\nC\n\nIN.GED\n\n1\n1\nq\n|Ready to add to Stemwick file"
    "swgedcom|ged20|A\nC\n\nIN.GED\n\n0\n|Choose date format desired"
    "swgedcom|ged20|A\nC\n\nIN.GED\n\n0\n9\n|Choose date format desired"
    "swgedcom|ged20|A\nC\n\nIN.GED\n\n0\n2\n|3 = occupation field"
    "swgedcom|ged20|A\nC\n\nIN.GED\n\n0\n2\nx\n|3 = occupation field"
    "swgedcom|demo|A\nC\n\nMISSING.GED\n|push enter"
)

failures=0
n=0
for entry in "${cases[@]}"; do
    IFS='|' read -r program setup keys prompt <<<"$entry"
    n=$((n + 1))
    dir=$tmp/case$n
    prepare "$dir" "$setup"
    before=$(fingerprint "$dir")
    status=0
    # shellcheck disable=SC2059 # the keys are in printf form on purpose
    (cd "$dir" && printf "$keys" | timeout 60 "$build/$program" >"$dir/run.out" 2>"$dir/run.err") ||
        status=$?
    problem=""
    if [ "$status" != 3 ]; then
        problem="status $status, not 3"
    elif [ "$(cat "$dir/run.err")" != "$program: input ended while the program waited for a key" ]; then
        problem="standard error is not the one line of the orderly end"
    elif [ -n "$prompt" ] && ! grep -qF -- "$prompt" <<<"$(tail -n 25 "$dir/run.out")"; then
        problem="the last screen does not show \"$prompt\""
    else
        # SWBOX creates its missing Alt-key macro file when it loads the
        # database; the converter's set-up creates a missing export file
        # empty. Nothing else may appear or change.
        after=$(fingerprint "$dir")
        if [ "$program" = swbox ] && ! grep -q ALTKEYS <<<"$before"; then
            after=$(grep -v '  ./ALTKEYS.DT4$' <<<"$after" || true)
        fi
        if [ "$program" = swgedcom ]; then
            after=$(grep -v '^d41d8cd98f00b204e9800998ecf8427e  ./[A-Z]*.GED$' <<<"$after" || true)
        fi
        if [ "$after" != "$before" ]; then
            problem="files changed: $(diff <(echo "$before") <(echo "$after") | tr '\n' ' ' || true)"
        fi
    fi
    if [ -n "$problem" ]; then
        failures=$((failures + 1))
        echo "FAIL $program after \"$keys\" ($setup): $problem"
        echo "--- standard error:"; head -n 20 "$dir/run.err"
        echo "--- last screen:"; tail -n 25 "$dir/run.out"
    else
        echo "ok   $program after \"$keys\" ($setup)"
    fi
done

if [ "$failures" -gt 0 ]; then
    echo "$failures of $n cases failed"
    exit 1
fi
echo "all $n cases end in order"
