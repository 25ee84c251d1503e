#!/bin/bash
# The GEDCOM 5.5.1 export read by Gramps, the genealogy program most
# people move to.
#
# Each GEDCOM file of tests/data/gedcom (FILES below) is imported headless into an empty
# database by the menu's 2.1 import, and the database is exported as
# GEDCOM 5.5.1 (tests/tools/sw_export_modern). Then:
#   * the export's own check: every pointer "@X@" names a record "0 @X@";
#   * Perl's Gedcom.pm validates the export and reports nothing;
#   * Gramps imports it into a new family tree (HOME a scratch directory)
#     and reports "No errors detected", and exports the tree again as
#     GEDCOM; every name, date and place of that file equals the text the
#     database holds (tests/tools/sw_dump_text), read as code page 437, after
#     the normalisations of NORMALISATIONS below.
# Gramps missing fails the test.
#
# Gedcom.pm also checks that links go both ways. The export writes the links
# the database holds, and the database holds a one-way link where the
# imported file gave a link that the 2.1 import takes for a family link;
# ONE_WAY_LINKS lists those, the only messages Gedcom.pm may give.
#
# $1 is the CMake build directory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swgedcom tests/sw_export_modern tests/sw_dump_text
data_dir="$here/../data/gedcom"

# Every bundled GEDCOM file (FILES in the environment: some of them). All
# ten take about half a minute.
FILES=${FILES:-$(cd "$data_dir" && echo *.ged)}

# The only differences allowed between the database's texts and what Gramps
# gives back, each a rule of the comparison below:
#   trim_dates_and_places   blanks at both ends of dates and places
#   single_blank_after_comma each run of blanks after a comma in a place as
#                           one blank (the export writes one)
#   placeholder_order       the "*Unknown" partners the import adds are not
#                           written, so families are compared without them and
#                           in no order
#   day_without_leading_zero Gramps keeps a GEDCOM date as the date it means,
#                           not as text, and writes "05 JUN 1607" back as
#                           "5 JUN 1607": a day's leading zero is dropped
# A name is compared as its parts, as Gramps keeps it: given names, surname
# and suffix as the export writes them in GIVN, SURN and NSFX (runs of blanks
# as one, none at the ends, no comma before the suffix).

# gramps-sample.ged: Edwin Michael Smith (the first person, I1) has
# "2 FAMC @F02@" under his birth; the import reads it as his parents'
# family, the second family it numbers (F2), which lists only I29 as child.
ONE_WAY_LINKS="gramps-sample.ged: FAMC F2 does not reference INDI I1."

# What Gramps itself loses, each date exactly: FILE|the database's date|what
# Gramps gives back. A date phrase Gramps can read as a date becomes that
# date, but "B.C." after a year of two digits (no GEDCOM year, so a phrase)
# is dropped.
GRAMPS_LOSSES="gramps-sample.ged|26 JUN 34 B.C.|26 JUN 34"

NORMALISATIONS="trim_dates_and_places single_blank_after_comma placeholder_order
    day_without_leading_zero"

command -v gramps >/dev/null 2>&1 ||
    { echo "FAIL: gramps is not installed (Debian package gramps)" >&2; exit 1; }
perl -MGedcom -e 1 2>/dev/null ||
    { echo "FAIL: Perl's Gedcom.pm is not installed (Debian package libgedcom-perl)" >&2; exit 1; }
command -v python3 >/dev/null 2>&1 ||
    { echo "FAIL: python3 is not installed" >&2; exit 1; }

e2e_temp gramps_read
tmp=$E2E_TMP
fail() {
    echo "FAIL: $1" >&2
    exit 1
}

cat >"$tmp/validate.pl" <<'PERL'
use strict;
use warnings;
use Gedcom;
my $ged = Gedcom->new(gedcom_file => $ARGV[0], read_only => 1);
$ged->validate;
PERL

# Every pointer of the export names a record of it.
cat >"$tmp/pointers.py" <<'PYTHON'
import re, sys
records, pointers = set(), []
with open(sys.argv[1], encoding="utf-8", newline="") as f:
    for number, line in enumerate(f, 1):
        line = line.rstrip("\r\n")
        m = re.match(r"0 (@[^@]+@) ", line)
        if m:
            records.add(m.group(1))
            continue
        m = re.match(r"\d+ \w+ (@[^@]+@)$", line)
        if m:
            pointers.append((number, m.group(1)))
missing = [f"line {n}: {p}" for n, p in pointers if p not in records]
if missing:
    print("pointers without their record: " + ", ".join(missing[:10]))
    sys.exit(1)
print(len(pointers))
PYTHON

# The database's texts and Gramps's export, as the same lines.
cat >"$tmp/compare.py" <<'PYTHON'
import re, sys
from collections import Counter

normalisations = set(sys.argv[3].split())
# The dates Gramps is known to give back otherwise, for this file.
gramps_losses = {}
for entry in sys.argv[4].split("\n"):
    if entry.startswith(sys.argv[5] + "|"):
        _, ours, theirs = entry.split("|")
        gramps_losses[ours] = theirs

def single_blanks(text):
    return " ".join(text.split())

def date_text(text):
    text = text.strip(" ") if "trim_dates_and_places" in normalisations else text.rstrip(" ")
    if "day_without_leading_zero" in normalisations:
        text = re.sub(r"(?<![0-9])0+([1-9]) ([A-Z]{3})\b", r"\1 \2", text)
    return text

def place_text(text):
    if "trim_dates_and_places" in normalisations:
        text = text.strip(" ")
    else:
        text = text.rstrip(" ")
    if "single_blank_after_comma" in normalisations:
        text = re.sub(r", +", ", ", text)
    return text

# A name as its parts, which is how Gramps keeps it: given names, surname
# and suffix (without the comma before it).
def name_text(given, surname, suffix):
    suffix = single_blanks(suffix)
    if suffix.startswith(","):
        suffix = suffix[1:].strip(" ")
    return " / ".join([single_blanks(given), single_blanks(surname), suffix])

def event_text(date, place):
    return date + " @ " + place

# The database: code page 437 bytes as stored.
def database_lines(path):
    lines = []
    with open(path, "rb") as f:
        for raw in f.read().split(b"\n"):
            if not raw:
                continue
            fields = raw.decode("cp437").split("\t")
            kind, rest = fields[0], fields[1:]
            if kind == "P":
                name = name_text(*rest[0:3])
                events = rest[3:]
                line = ["P", name]
            else:
                name = name_text(*rest[0:3]) + " & " + name_text(*rest[3:6])
                events = rest[6:]
                line = ["M", name]
            for k in range(0, len(events), 2):
                date = date_text(events[k])
                date = gramps_losses.get(date, date)
                line.append(event_text(date, place_text(events[k + 1])))
            lines.append(" | ".join(line))
    return lines

# Gramps's export: the records, each as its lines of level 1 and deeper.
def gedcom_records(path):
    records, current = {}, None
    with open(path, encoding="utf-8-sig") as f:
        for line in f:
            line = line.rstrip("\r\n")
            m = re.match(r"(\d+) (?:(@[^@]+@) )?(\w+)(?: (.*))?$", line)
            if not m:
                continue
            level, xref, tag, value = int(m.group(1)), m.group(2), m.group(3), m.group(4) or ""
            if level == 0:
                current = None
                if xref:
                    current = {"tag": tag, "lines": []}
                    records[xref] = current
            elif current is not None:
                current["lines"].append((level, tag, value))
    return records

def phrase(date):
    # A date phrase "(text)" is the text.
    return date[1:-1] if date.startswith("(") and date.endswith(")") else date

def events_of(lines, wanted):
    # wanted: (tag, TYPE) for each event slot; the date and place of each.
    found = {}
    i = 0
    while i < len(lines):
        level, tag, value = lines[i]
        if level != 1:
            i += 1
            continue
        j = i + 1
        sub = []
        while j < len(lines) and lines[j][0] > 1:
            sub.append(lines[j])
            j += 1
        kind = None
        for l, t, v in sub:
            if l == 2 and t == "TYPE":
                kind = v
        key = (tag, kind if tag == "EVEN" else None)
        if key in wanted and key not in found:
            date = next((v for l, t, v in sub if l == 2 and t == "DATE"), "")
            place = next((v for l, t, v in sub if l == 2 and t == "PLAC"), "")
            found[key] = event_text(date_text(phrase(date)), place_text(place))
        i = j
    return [found.get(key, event_text("", "")) for key in wanted]

def gramps_name(record):
    parts, in_name = {}, False
    for level, tag, value in record["lines"]:
        if level == 1:
            if in_name:
                break
            in_name = tag == "NAME"
        elif in_name and level == 2 and tag in ("GIVN", "SURN", "NSFX"):
            parts[tag] = value
    return name_text(parts.get("GIVN", ""), parts.get("SURN", ""), parts.get("NSFX", ""))

PERSON_EVENTS = [("BIRT", None), ("CHR", None), ("DEAT", None), ("BURI", None),
                 ("EVEN", "Fifth date")]
MARRIAGE_EVENTS = [("MARR", None), ("EVEN", "Date after marriage")]

def gramps_lines(path):
    records = gedcom_records(path)
    lines = []
    for record in records.values():
        if record["tag"] == "INDI":
            lines.append(" | ".join(["P", gramps_name(record)] +
                                    events_of(record["lines"], PERSON_EVENTS)))
        elif record["tag"] == "FAM":
            def partner(tag):
                xref = next((v for l, t, v in record["lines"] if l == 1 and t == tag), None)
                return gramps_name(records[xref]) if xref in records else name_text("", "", "")
            lines.append(" | ".join(["M", partner("HUSB") + " & " + partner("WIFE")] +
                                    events_of(record["lines"], MARRIAGE_EVENTS)))
    return lines

def comparable(lines):
    # A family with no events and without both partners tells nothing: the
    # readers may or may not keep one.
    no_events = " | ".join([event_text("", "")] * 2)
    no_name = name_text("", "", "")
    def telling(line):
        fields = line.split(" | ", 2)
        if fields[0] != "M" or fields[2] != no_events:
            return True
        husband, wife = fields[1].split(" & ")
        return husband != no_name and wife != no_name
    return Counter(l for l in lines if telling(l))

ours = comparable(database_lines(sys.argv[1]))
theirs = comparable(gramps_lines(sys.argv[2]))
only_ours = sorted((ours - theirs).elements())
only_theirs = sorted((theirs - ours).elements())
if only_ours or only_theirs:
    for line in only_ours[:15]:
        print("database: " + line)
    for line in only_theirs[:15]:
        print("gramps:   " + line)
    print(f"{len(only_ours)} database lines and {len(only_theirs)} Gramps lines differ")
    sys.exit(1)
print(sum(ours.values()))
PYTHON

for file in $FILES; do
    dir="$tmp/${file%.ged}"
    mkdir -p "$dir/home"
    cp "$data_dir/$file" "$dir/IN.GED"
    # The import: A, C to continue, the current directory, the file, text
    # files in the current directory, the 2.1 dialect, titles into the
    # occupation, Y to start.
    (cd "$dir" && printf 'A\nC\n\nIN.GED\n\n1\n3\nY\n' | "$E2E_BUILD/swgedcom" >import.out 2>&1) ||
        fail "$file: the import ended with status $?"
    grep -qx 'All done!' "$dir/import.out" || fail "$file: the import did not rebuild the index"
    "$E2E_BUILD/tests/sw_export_modern" "$dir" OUT.GED 2>"$dir/export.err" ||
        fail "$file: the export failed: $(head -3 "$dir/export.err")"
    "$E2E_BUILD/tests/sw_dump_text" "$dir" >"$dir/database.txt" ||
        fail "$file: the database could not be read"

    pointers=$(python3 "$tmp/pointers.py" "$dir/OUT.GED") || fail "$file: $pointers"

    perl "$tmp/validate.pl" "$dir/OUT.GED" >"$dir/validate.out" 2>&1 ||
        fail "$file: Gedcom.pm could not read the export: $(head -5 "$dir/validate.out")"
    # The messages without "file:line: " and without the lines Gedcom.pm
    # proposes to add after a one-way link.
    messages=$(sed -n 's/^[^:]*:[0-9]*: //p' "$dir/validate.out" | sed 's/ Add the line:$//' |
        grep -v '^[0-9]   ' | sed "s|^|$file: |")
    expected=$(printf '%s\n' "$ONE_WAY_LINKS" | grep -F "$file: " || true)
    if [ "$messages" != "$expected" ] || [ "$(grep -c . "$dir/validate.out")" != \
        "$(($(printf '%s' "$expected" | grep -c .) * 2))" ]; then
        head -20 "$dir/validate.out" >&2
        fail "$file: Gedcom.pm's validation reported the lines above"
    fi

    (cd "$dir" && HOME="$dir/home" gramps -y -C tree -i OUT.GED -e BACK.ged >gramps.out 2>&1) ||
        fail "$file: gramps ended with status $?: $(tail -5 "$dir/gramps.out")"
    report=$(tr '\r' '\n' <"$dir/gramps.out" | grep -a 'GEDCOM import report' | sed 's/.*GEDCOM import report: *//')
    if [ "$(echo $report)" != "No errors detected" ]; then
        tr '\r' '\n' <"$dir/gramps.out" | grep -av '^[0-9]*%' | tail -30 >&2
        fail "$file: Gramps's import reported '$(echo $report)' instead of 'No errors detected'"
    fi
    [ -s "$dir/BACK.ged" ] || fail "$file: Gramps wrote no export"

    compared=$(python3 "$tmp/compare.py" "$dir/database.txt" "$dir/BACK.ged" "$NORMALISATIONS" \
        "$GRAMPS_LOSSES" "$file") ||
        fail "$file: Gramps gives back other texts than the database holds:
$compared"
    echo "ok: $file: $pointers pointers found, $compared persons and marriages as the database holds them"
done

echo "PASS: Gramps reads the 5.5.1 export of $(echo $FILES | wc -w) files without errors and gives back every name, date and place"
