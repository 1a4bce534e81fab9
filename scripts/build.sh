#!/usr/bin/env bash
# Configures and builds the suite into build/ (or the folder given as $1).
# Usage: scripts/build.sh [folder] [--programs] [cmake options...]
# With --programs only the programs and the files they read are built, not
# the tests, benchmarks and tools.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
targets=()
if [ "${1:-}" = "--programs" ]; then
  targets=(--target programs)
  shift
fi
# Ninja for a new folder; a folder configured before keeps its generator.
generator=()
if [ ! -f "$build/CMakeCache.txt" ]; then
  generator=(-G Ninja)
fi
cmake -S "$root" -B "$build" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release "$@" >/dev/null
cmake --build "$build" --parallel "$(nproc)" "${targets[@]}"
