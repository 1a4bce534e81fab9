#!/usr/bin/env bash
# Writes the manual page of boegen from the program's own help, so that it
# names every verb with its options as the program does.
# Usage: make_boegen_manpage.sh BOEGEN_BINARY VERSION OUTPUT
set -euo pipefail
boegen="$1"
version="$2"
output="$3"
export QT_QPA_PLATFORM=offscreen

# troff: a backslash doubled, a line starting with . or ' protected, - as minus.
escape() { sed -e 's/\\/\\e/g' -e 's/^\([.'"'"']\)/\\\&\1/' -e 's/-/\\-/g'; }

overview=$("$boegen" --help)
verbs=$(printf '%s\n' "$overview" | sed -n 's/^  \([a-z][a-z-]*\)  .*/\1/p')
[ -n "$verbs" ] || { echo "make_boegen_manpage: no verbs in boegen --help" >&2; exit 1; }

{
  echo ".TH BOEGEN 1 \"\" \"boegen $version\" \"Wahlfix-Suite\""
  echo ".SH NAME"
  echo "boegen \\- maschinenlesbare Antwortbögen für Multiple\\-Choice\\-Tests: drucken, einlesen, bewerten"
  echo ".SH ÜBERSICHT"
  echo ".B boegen"
  echo ".RI [ DATEI.bogen ]"
  echo ".br"
  echo ".B boegen"
  echo ".I BEFEHL"
  echo ".RI [ ARGUMENTE " "…]"
  echo ".SH BESCHREIBUNG"
  echo "Ohne Befehl öffnet boegen sein Fenster, mit einer Testdatei diese Datei."
  echo "Eine Testdatei (*.bogen) enthält Titel, Fragen, Lösung, Notentabelle, Klassenliste,"
  echo "die gelesenen Seiten und die Entscheidungen der Lehrkraft; jede Änderung wird sofort darin gespeichert."
  echo "Im Fenster öffnet F1 das Handbuch."
  echo ".PP"
  echo "Die Befehle arbeiten ohne Fenster und ohne Bildschirm."
  echo ".SH BEFEHLE"
  for verb in $verbs; do
    echo ".SS $verb"
    echo ".nf"
    "$boegen" "$verb" --help | escape
    echo ".fi"
  done
  echo ".SH RÜCKGABEWERTE"
  printf '%s\n' "$overview" | sed -n 's/^Rückgabewerte: //p' | escape
  echo ".SH SIEHE AUCH"
  echo ".BR hauptmenue (1),"
  echo ".BR wahlfix (1),"
  echo ".BR fuehrerschein (1)"
} > "$output"
