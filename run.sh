#!/usr/bin/env bash
# Installs what is missing, builds the programs (no tests) and starts the main menu.
set -euo pipefail
root="$(cd "$(dirname "$0")" && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" "$root/build" --programs

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display found (DISPLAY and WAYLAND_DISPLAY are empty); start it from a desktop session." >&2
  exit 1
fi

# The menu starts the other programs by bare name from its current folder.
cd "$root/build/bin"
if [ -x ./hauptmenue ]; then
  exec ./hauptmenue
fi
exec ./wahlfix
