#!/usr/bin/env bash
# Builds the Debian package from the build folder, checks its file list,
# unpacks it into a scratch root and runs lintian on it.
set -euo pipefail
build="$1"
cd "$build"
rm -f wahlfix-suite_*.deb
cpack -G DEB >/dev/null
deb=$(ls wahlfix-suite_*.deb)

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
dpkg-deb -x "$deb" "$scratch"

expected=(
  usr/bin/hauptmenue usr/bin/wahlfix usr/bin/fuehrerschein usr/bin/boegen
  usr/share/wahlfix-suite/fuehrerschein.txt usr/share/wahlfix-suite/boegen.txt
  usr/share/wahlfix-suite/optimaler_test.txt
  usr/share/applications/de.wahlfix.Hauptmenue.desktop usr/share/applications/de.wahlfix.Wahlfix.desktop
  usr/share/applications/de.wahlfix.Fuehrerschein.desktop usr/share/applications/de.wahlfix.Boegen.desktop
  usr/share/icons/hicolor/scalable/apps/hauptmenue.svg usr/share/icons/hicolor/scalable/apps/wahlfix.svg
  usr/share/icons/hicolor/scalable/apps/fuehrerschein.svg usr/share/icons/hicolor/scalable/apps/boegen.svg
  usr/share/metainfo/de.wahlfix.Suite.metainfo.xml usr/share/mime/packages/de.wahlfix.boegen.xml
  usr/share/doc/wahlfix-suite/copyright usr/share/doc/wahlfix-suite/changelog.gz
  usr/share/man/man1/hauptmenue.1.gz usr/share/man/man1/wahlfix.1.gz usr/share/man/man1/fuehrerschein.1.gz
  usr/share/man/man1/boegen.1.gz
)
missing=0
for path in "${expected[@]}"; do
  if [ ! -e "$scratch/$path" ]; then
    echo "missing in the package: /$path"
    missing=1
  fi
done
for program in hauptmenue wahlfix fuehrerschein boegen; do
  [ -x "$scratch/usr/bin/$program" ] || { echo "not executable: /usr/bin/$program"; missing=1; }
done
[ $missing -eq 0 ]

# The manual page names every verb the program knows.
verbs=$(QT_QPA_PLATFORM=offscreen "$scratch/usr/bin/boegen" --help | sed -n 's/^  \([a-z][a-z-]*\)  .*/\1/p')
[ -n "$verbs" ] || { echo "boegen --help names no verbs"; exit 1; }
for verb in $verbs; do
  zgrep -q "^\.SS $verb\$" "$scratch/usr/share/man/man1/boegen.1.gz" || { echo "man boegen lacks the verb $verb"; exit 1; }
done

dpkg-deb -f "$deb" Depends | grep -q 'libqt6widgets6' || { echo "Depends lacks the Qt runtime"; exit 1; }

# Errors fail the check; warnings and notes are printed for the reader.
lintian --fail-on error --tag-display-limit 0 "$deb"
