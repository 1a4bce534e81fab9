#!/usr/bin/env bash
# The desktop entries and the AppStream metainfo (as configured, $2) pass their validators.
set -euo pipefail
packaging="$1"
for entry in "$packaging"/applications/*.desktop; do
  desktop-file-validate "$entry"
done
appstreamcli validate --no-net "$2"
