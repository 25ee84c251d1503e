#!/usr/bin/env bash
# Runs every fuzz target: first over its regression inputs and its seed
# corpus (each must pass), then fuzzing for SECONDS seconds.
#
#   fuzz/run.sh BUILD_DIR SECONDS
#
# New inputs that reach new code go to BUILD_DIR/fuzz/found/<target>, never
# into the source tree; an input that breaks a target is kept in
# BUILD_DIR/fuzz/findings/<target>/ and the script fails. A finding belongs
# in fuzz/regressions/<target>/ once it is fixed.
set -euo pipefail
build=${1:?usage: fuzz/run.sh BUILD_DIR SECONDS}
seconds=${2:?usage: fuzz/run.sh BUILD_DIR SECONDS}
here=$(cd "$(dirname "$0")" && pwd)
failed=()

for source in "$here"/fuzz_*.cpp; do
    name=$(basename "$source" .cpp)
    target=${name#fuzz_}
    binary=$build/fuzz/$name
    found=$build/fuzz/found/$target
    findings=$build/fuzz/findings/$target
    mkdir -p "$found" "$findings"
    inputs=()
    for dir in "$here/regressions/$target" "$here/corpus/$target"; do
        [ -d "$dir" ] && inputs+=("$dir")
    done
    echo "== $target: ${seconds}s"
    log=$build/fuzz/$target.log
    if "$binary" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -max_len=8192 \
        -print_final_stats=1 -artifact_prefix="$findings/" "$found" "${inputs[@]}" >"$log" 2>&1; then
        grep -E '^(#[0-9]+[[:space:]]+DONE|stat::number_of_executed_units|stat::peak_rss_mb)' "$log" || true
    else
        tail -n 40 "$log"
        failed+=("$target")
    fi
done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzz: findings in: ${failed[*]} (inputs under $build/fuzz/findings/)" >&2
    exit 1
fi
echo "fuzz: every target ran ${seconds}s without a finding"
