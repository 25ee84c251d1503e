#!/bin/bash
# An import into a database, killed with SIGKILL at random moments, leaves
# the database as it was: the next start of either program undoes it, byte
# for byte. An import killed after it was kept leaves the whole import. And
# a chart program started while an import runs says so and does not open
# the database.
#
# The programs run headless. The database holds kennedy.ged; royal92.ged is
# added to it. KILLS (environment) sets how many kills (default 6).
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swgedcom swbox
data_dir="$here/../data/gedcom"
kills=${KILLS:-6}

e2e_temp import_kill

# The import's answers: Add, Continue, the current directory, the file, the
# current directory for long notes, PAF 2.1, titles into the occupation,
# ready.
import_keys() {
    printf 'A\nC\n\n%s\n\n1\n3\nY\n' "$1"
}

# Milliseconds as seconds for sleep.
seconds() {
    printf '%d.%03d' $(($1 / 1000)) $(($1 % 1000))
}

# Every file of a database directory with its checksum, but the GEDCOM
# files, what the chart program keeps of its own and the report of the
# import that is killed (report_is_whole_or_cut looks at that).
fingerprint() {
    (cd "$1" && find . -type f ! -name '*.GED' ! -name FOPTIONS.DT4 ! -name ALTKEYS.DT4 \
        ! -name ROYAL92.LOG -print0 | sort -z | xargs -0 sha1sum)
}

# The report is written after the import is kept, so a kill in between
# leaves the whole import with no report yet, or with the first part of it.
# $1: the directory; $2: the whole import's report.
report_is_whole_or_cut() {
    [ -e "$1/ROYAL92.LOG" ] || return 0
    local size
    size=$(stat -c %s "$1/ROYAL92.LOG")
    cmp -s -n "$size" "$1/ROYAL92.LOG" "$2"
}

# The database before: kennedy.ged imported into an empty directory, and
# the chart program's options file.
base="$E2E_TMP/base"
mkdir -p "$base"
cp "$data_dir/kennedy.ged" "$base/KENNEDY.GED"
cp "$data_dir/royal92.ged" "$base/ROYAL92.GED"
(cd "$base" && import_keys KENNEDY.GED | "$E2E_BUILD/swgedcom" >import.log 2>&1) ||
    e2e_fail "the first import failed: $(tail -5 "$base/import.log")"
rm -f "$base/import.log"
(cd "$base" && printf '\nE\n\n{F1}S\n' | "$E2E_BUILD/swbox" >/dev/null 2>&1)
[ -s "$base/FOPTIONS.DT4" ] || e2e_fail "swbox made no options file"
before=$(fingerprint "$base")

# The database after the whole import, and how long the import takes.
whole="$E2E_TMP/whole"
cp -r "$base" "$whole"
start=$(date +%s%N)
(cd "$whole" && import_keys ROYAL92.GED | "$E2E_BUILD/swgedcom" >/dev/null 2>&1) ||
    e2e_fail "the whole import failed"
took_ms=$((($(date +%s%N) - start) / 1000000))
after=$(fingerprint "$whole")
[ "$before" != "$after" ] || e2e_fail "the whole import changed nothing"
[ ! -e "$whole/SWIMPORT.JNL" ] || e2e_fail "the whole import left its journal"
[ -s "$whole/ROYAL92.LOG" ] || e2e_fail "the whole import wrote no report"

# The keys of the import that is killed, from a file, so that the process
# started in the background is the converter itself.
keys="$E2E_TMP/keys"
import_keys ROYAL92.GED >"$keys"

undone=0
kept=0
for ((i = 1; i <= kills; i++)); do
    run="$E2E_TMP/run$i"
    rm -rf "$run"
    cp -r "$base" "$run"
    # A moment anywhere in the import, a little past its end included.
    moment_ms=$((RANDOM % (took_ms + took_ms / 10 + 1)))
    (cd "$run" && exec "$E2E_BUILD/swgedcom" <"$keys" >/dev/null 2>&1) &
    pid=$!
    sleep "$(seconds "$moment_ms")"
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    # The next start: the chart program or the converter, in turn.
    if ((i % 2 == 0)); then
        (cd "$run" && printf '\nS\n' | "$E2E_BUILD/swbox" >"$run/next.log" 2>&1)
        grep -q 'names in file' "$run/next.log" ||
            e2e_fail "kill $i at $moment_ms ms: swbox did not reach its menu: $(tail -5 "$run/next.log")"
    else
        (cd "$run" && printf 'C\nC\n\nOUT.GED\nY\n' | "$E2E_BUILD/swgedcom" >"$run/next.log" 2>&1)
        grep -q '^FINISHED' "$run/next.log" ||
            e2e_fail "kill $i at $moment_ms ms: the export did not finish: $(tail -5 "$run/next.log")"
        rm -f "$run/OUT.GED"
    fi
    rm -f "$run/next.log"
    now=$(fingerprint "$run")
    if [ "$now" = "$before" ] && [ ! -e "$run/ROYAL92.LOG" ]; then
        undone=$((undone + 1))
    elif [ "$now" = "$after" ] && report_is_whole_or_cut "$run" "$whole/ROYAL92.LOG"; then
        kept=$((kept + 1))
    else
        diff <(echo "$before") <(echo "$now") >&2
        e2e_fail "kill $i at $moment_ms ms of $took_ms: the database is neither as before nor as after"
    fi
    rm -rf "$run"
done
echo "import_kill: $kills kills in an import of $took_ms ms: $undone undone, $kept kept"

# A chart program started while an import runs: the import is held still
# (SIGSTOP) while its journal is there, and let go again afterwards.
run="$E2E_TMP/running"
caught=0
for ((try = 1; try <= 20 && caught == 0; try++)); do
    rm -rf "$run"
    cp -r "$base" "$run"
    (cd "$run" && exec "$E2E_BUILD/swgedcom" <"$keys" >/dev/null 2>&1) &
    pid=$!
    sleep "$(seconds $((took_ms * try / 25)))"
    kill -STOP "$pid" 2>/dev/null
    if [ -e "$run/SWIMPORT.JNL" ]; then
        (cd "$run" && printf '\n\n' | "$E2E_BUILD/swbox" >"$E2E_TMP/swbox.log" 2>&1)
        status=$?
        caught=1
    fi
    kill -CONT "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
done
[ "$caught" = 1 ] || e2e_fail "no import was caught running"
grep -q 'Another program is importing into these database files right now.' "$E2E_TMP/swbox.log" ||
    e2e_fail "swbox did not say that an import is running: $(cat "$E2E_TMP/swbox.log")"
[ "$status" = 1 ] || e2e_fail "swbox ended with status $status, not 1"
grep -q 'names in file' "$E2E_TMP/swbox.log" && e2e_fail "swbox showed its menu during an import"
[ "$(fingerprint "$run")" = "$after" ] && cmp -s "$run/ROYAL92.LOG" "$whole/ROYAL92.LOG" ||
    e2e_fail "the import that was held still did not finish as a whole import does"
echo "import_kill: a chart program started during an import says so"
