#!/usr/bin/env bash
# Every example command of README.md and the manual pages, taken from those
# files and run in scratch directories on the build's programs and demo
# database. Which blocks are examples, and where they run, is written at the
# top of tests/docs/doc_examples.py.
#
# $1 is the CMake build directory.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${1:-}" ]; then
    echo "usage: $(basename "$0") BUILD_DIR" >&2
    exit 1
fi
exec python3 "$here/../docs/doc_examples.py" "$1"
