#!/usr/bin/env bash
# The Debian packages each make target installs, read from what make would
# run (make -n, which runs nothing but the recursive make that prints the
# package check): `make demo`, `make release` and `make install` install
# what building and running the programs need and none of the tools that
# only the tests, benchmarks and fuzz targets use; `make test` installs those
# too.
#
# $1 (the CMake build directory) is not used: the Makefile is the source's.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
failed=0

fail() {
    echo "FAIL: $*" >&2
    failed=1
}

# The packages TARGET checks for: the words of its "for p in ...; do" line.
packages_of() {
    make -n --no-print-directory -C "$root" "$1" 2>/dev/null |
        sed -n 's/^for p in \(.*\); do.*$/\1/p'
}

# The tools of the tests, benchmarks and fuzz targets.
test_only=(clang libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev tmux
    libgedcom-perl gramps poppler-utils libxml2-utils)

for target in demo release install; do
    list=$(packages_of "$target")
    [ -n "$list" ] || { fail "make -n $target checks for no packages"; continue; }
    for needed in cmake g++; do
        [[ " $list " == *" $needed "* ]] || fail "make $target does not install $needed"
    done
    for tool in "${test_only[@]}"; do
        [[ " $list " == *" $tool "* ]] && fail "make $target installs the test tool $tool"
    done
done

# The test build has every tool, so the list above is not merely short.
list=$(packages_of test)
for tool in "${test_only[@]}"; do
    [[ " $list " == *" $tool "* ]] || fail "make test does not install $tool"
done

if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "PASS: make_packages"
