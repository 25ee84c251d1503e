#!/usr/bin/env bash
# "make demo": swbox on the demo database, in a scratch directory.
#
#   bash demo/run.sh BUILD_DIR
#
# The demo database is royal92.ged (beside this script) imported with
# swgedcom, run headless, with titles in the occupation field; it is prepared
# by cmake/demo_database.cmake, as the installed one is, which falls back to
# the small database of make_demo_db (four generations of Queen Victoria's
# family) when the import gives no persons.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: demo/run.sh BUILD_DIR}" && pwd)
demo="$root/build/demo"
builder="$build/demo/make_demo_db"
for program in "$build/swbox" "$build/swgedcom" "$builder"; do
    [ -x "$program" ] || { echo "demo: $program is missing; build first" >&2; exit 1; }
done

rm -rf "$demo"
mkdir -p "$root/build"
cmake -DSWGEDCOM="$build/swgedcom" -DMAKE_DEMO_DB="$builder" \
    -DGEDCOM="$root/demo/royal92.ged" -DOUT="$demo" -P "$root/cmake/demo_database.cmake"

cd "$demo"
exec "$build/swbox"
