#!/usr/bin/env bash
# Installs what is missing, builds the suite and runs every test through
# CTest: once in the normal build, once in a build with AddressSanitizer and
# UndefinedBehaviorSanitizer, where any report fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
jobs="$(nproc)"
"$root/scripts/install-deps.sh"

export QT_QPA_PLATFORM=offscreen
status=0
# Tests, benchmarks and tools, with every warning an error.
everything=(-DBUILD_TESTING=ON -DSUITE_BENCHMARKS=ON -DSUITE_WERROR=ON)

echo "== build/ (Release)"
"$root/scripts/build.sh" "$root/build" "${everything[@]}"
(cd "$root/build" && ctest --output-on-failure --parallel "$jobs") || status=1

echo "== build-sanitize/ (AddressSanitizer, UndefinedBehaviorSanitizer)"
"$root/scripts/build.sh" "$root/build-sanitize" "${everything[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_SANITIZE=ON
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/scripts/sanitizer-suppressions.txt:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
(cd "$root/build-sanitize" && ctest --output-on-failure --parallel "$jobs") || status=1

exit $status
