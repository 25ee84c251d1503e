#!/usr/bin/env bash
# "make demo": swbox on the demo database, in a scratch directory.
#
#   bash demo/run.sh BUILD_DIR
#
# The demo database is royal92.ged (beside this script) imported with
# swgedcom, run headless. While swgedcom cannot import yet, the small
# database of make_demo_db (four generations of Queen Victoria's family)
# stands in for it.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: demo/run.sh BUILD_DIR}" && pwd)
demo="$root/build/demo"
builder="$build/demo/make_demo_db"
for program in "$build/swbox" "$builder"; do
    [ -x "$program" ] || { echo "demo: $program is missing; build first" >&2; exit 1; }
done

rm -rf "$demo"
mkdir -p "$demo"

# The import's answers: Add, Continue, the current directory, the file, the
# current directory for long notes, PAF 2.1, titles after the name, ready.
if [ -x "$build/swgedcom" ]; then
    cp "$root/demo/royal92.ged" "$demo/ROYAL92.GED"
    printf 'A\nC\n\nROYAL92.GED\n\n1\n2\nY\n' |
        (cd "$demo" && "$build/swgedcom" >import.log 2>&1) || true
fi

if [ -s "$demo/FAMLFILE.DT4" ]; then
    "$builder" "$demo" --options-only
else
    echo "demo: swgedcom did not import royal92.ged; using the small demo database"
    rm -f "$demo"/*.DT4
    "$builder" "$demo" --options
fi

cd "$demo"
exec "$build/swbox"
