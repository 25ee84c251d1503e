#!/usr/bin/env bash
# --help and --version of both programs, as a user reads them in an 80-column
# terminal: status 0, the text on standard output, and no line wider than 80
# columns (a wider one wraps in the middle of a word). An unknown argument
# gives status 2 and the same help on standard error.
#
# $1 is the CMake build directory.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
. "$here/lib.sh"

e2e_use_build "${1:-}" swbox swgedcom
e2e_temp help
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=1
}

for program in swbox swgedcom; do
    binary=$E2E_BUILD/$program

    help=$("$binary" --help 2>/dev/null)
    status=$?
    [ "$status" -eq 0 ] || fail "$program --help: status $status"
    case $help in
        "Usage: $program [--help | --version]"*) ;;
        *) fail "$program --help does not begin with its usage line" ;;
    esac
    wide=$(printf '%s\n' "$help" | awk 'length > 80 { print NR ": " length " columns: " $0 }')
    [ -z "$wide" ] || fail "$program --help has lines wider than 80 columns:
$wide"

    version=$("$binary" --version)
    status=$?
    [ "$status" -eq 0 ] || fail "$program --version: status $status"
    [ "$version" = "$program 1.9" ] || fail "$program --version: '$version'"

    "$binary" --no-such-option >/dev/null 2>"$E2E_TMP/unknown.err"
    status=$?
    [ "$status" -eq 2 ] || fail "$program --no-such-option: status $status"
    grep -q "^$program: unknown argument '--no-such-option'$" "$E2E_TMP/unknown.err" ||
        fail "$program --no-such-option does not name the argument"
    grep -q "^Usage: $program " "$E2E_TMP/unknown.err" ||
        fail "$program --no-such-option does not show the usage"
done

[ "$failed" -eq 0 ] && echo "PASS: help_test"
exit "$failed"
