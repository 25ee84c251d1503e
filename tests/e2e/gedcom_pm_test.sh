#!/bin/bash
# A GEDCOM file written by SWGEDCOM, read by a GEDCOM reader that other
# people wrote: Perl's Gedcom.pm (Debian package libgedcom-perl).
#
# royal92.ged is imported headless into an empty database, the database is
# exported again, and Gedcom.pm reads the export: it must find as many
# individuals and families as the export wrote (and as royal92.ged holds),
# and its validation may report nothing but the three messages that the
# export's fixed header causes (it has no CHAR, GEDC or SUBM lines).
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swgedcom
program="$E2E_BUILD/swgedcom"
perl -MGedcom -e 1 2>/dev/null ||
    { echo "FAIL: Perl's Gedcom.pm is not installed (Debian package libgedcom-perl)" >&2; exit 1; }

e2e_temp gedcom_pm
tmp=$E2E_TMP
fail() {
    echo "FAIL: $1" >&2
    exit 1
}

cp "$here/../data/gedcom/royal92.ged" "$tmp/ROYAL92.GED"

# The import: A, C to continue, the current directory, the file, text files
# in the current directory, the 2.1 dialect, titles into the occupation,
# Y to start.
(cd "$tmp" && printf 'A\nC\n\nROYAL92.GED\n\n1\n3\nY\n' | "$program" >import.out 2>import.err) ||
    fail "the import ended with status $?"
grep -qx 'All done!' "$tmp/import.out" || fail "the import did not rebuild the index"

# The export of the database the import left.
(cd "$tmp" && printf 'C\nC\n\nOUT.GED\nY\n' | "$program" >export.out 2>export.err) ||
    fail "the export ended with status $?"
grep -qx 'FINISHED' "$tmp/export.out" || fail "the export did not finish"

count() { tr -d '\r' <"$1" | grep -c "^0 @[^@]*@ $2\$"; }
individuals=$(count "$tmp/OUT.GED" INDI)
families=$(count "$tmp/OUT.GED" FAM)
[ "$individuals" = "$(count "$tmp/ROYAL92.GED" INDI)" ] ||
    fail "the export has $individuals individuals, royal92.ged $(count "$tmp/ROYAL92.GED" INDI)"
[ "$families" = "$(count "$tmp/ROYAL92.GED" FAM)" ] ||
    fail "the export has $families families, royal92.ged $(count "$tmp/ROYAL92.GED" FAM)"

cat >"$tmp/read.pl" <<'PERL'
use strict;
use warnings;
use Gedcom;
my $ged = Gedcom->new(gedcom_file => $ARGV[0], read_only => 1);
printf "individuals %d\nfamilies %d\n", scalar($ged->individuals), scalar($ged->families);
$ged->validate;
PERL
perl "$tmp/read.pl" "$tmp/OUT.GED" >"$tmp/read.out" 2>"$tmp/read.err" ||
    fail "Gedcom.pm could not read the export: $(head -5 "$tmp/read.err")"
expected_counts="individuals $individuals
families $families"
[ "$(cat "$tmp/read.out")" = "$expected_counts" ] ||
    fail "Gedcom.pm counts '$(tr '\n' ' ' <"$tmp/read.out")', the export '$(echo $expected_counts)'"

# Validation messages without their "file:line: " in front.
messages=$(sed 's/^[^:]*:[0-9]*: //' "$tmp/read.err" | sort)
expected_messages="HEAD has 0 CHARs - minimum is 1
HEAD has 0 GEDCs - minimum is 1
HEAD has 0 SUBMs - minimum is 1"
if [ "$messages" != "$expected_messages" ]; then
    echo "Gedcom.pm reported:" >&2
    head -20 "$tmp/read.err" >&2
    fail "Gedcom.pm's validation reported more than the three header messages"
fi

echo "PASS: Gedcom.pm reads the export of royal92.ged: $individuals individuals, $families families"
