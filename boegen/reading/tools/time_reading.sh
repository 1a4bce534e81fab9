#!/usr/bin/env bash
# Times `boegen read` end to end on scanner PDFs as img2pdf writes them (each
# page one grey JPEG): filled sheets made by boegen_make_scans (60 questions
# of 5 options, 6-digit number grid, no photos), scanned again at 224 and
# 336 ppi, 60 pages each and 200 pages at 224 ppi for the peak memory. Next
# to it the same pages rendered by `pdftoppm -r 200 -gray` and taken out by
# `pdfimages -j`. Everything on the two cores given (taskset), the median of
# RUNS runs, `boegen read` each time into a fresh copy of the unread test file.
# Usage: boegen/reading/tools/time_reading.sh [BUILD_BIN] [WORK_DIR] [RUNS] [CORES]
set -euo pipefail
bin=${1:-build/bin}
work=${2:-$(mktemp -d)}
runs=${3:-5}
cores=${4:-0,1}
mkdir -p "$work"
export QT_QPA_PLATFORM=offscreen
echo "Last der Maschine vorher: $(cut -d' ' -f1-3 /proc/loadavg)"

# Median of the numbers on standard input.
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# Wall seconds and peak kilobytes of runs of a command, as "median_seconds max_kilobytes".
timed() {
  local i seconds=() kilobytes=()
  for ((i = 0; i < runs; i++)); do
    [ -n "${prepare:-}" ] && eval "$prepare"
    /usr/bin/time -o "$work/one.time" -f "%e %M" taskset -c "$cores" "$@" >/dev/null 2>&1 || true
    read -r s k < <(tail -1 "$work/one.time")
    seconds+=("$s")
    kilobytes+=("$k")
  done
  printf '%s %s\n' "$(printf '%s\n' "${seconds[@]}" | median)" "$(printf '%s\n' "${kilobytes[@]}" | sort -n | tail -1)"
}

# A scanner PDF of `pages` pages at `ppi`: made-up copier scans (at 300
# dpi), rendered grey to JPEG at that resolution and wrapped by img2pdf.
make_set() {
  local pages=$1 ppi=$2 name="$work/scanner_${1}s_${2}ppi"
  rm -rf "$name.bogen" "$name.jpg.d"
  "$bin/boegen_make_scans" --pages "$pages" --dpi 300 --seed 11 --no-photos --questions 60 --options 5 \
    --id-digits 6 --copies 500 "$name.bogen" "$work/made.pdf" "$name.csv" >/dev/null 2>&1
  mkdir -p "$name.jpg.d"
  # pdftocairo writes grey JPEGs (pdftoppm's -gray JPEGs have three components).
  pdftocairo -r "$ppi" -gray -jpeg -jpegopt quality=85 "$work/made.pdf" "$name.jpg.d/p"
  img2pdf "$name.jpg.d"/p-*.jpg -o "$name.pdf"
  rm -rf "$name.jpg.d" "$work/made.pdf"
  cp "$name.bogen" "$name.unread.bogen"
  echo "$name"
}

run() { # pages ppi
  local pages=$1 ppi=$2 name
  name=$(make_set "$pages" "$ppi")
  local read render images
  read=$(prepare="cp '$name.unread.bogen' '$name.bogen'" timed "$bin/boegen" read "$name.bogen" "$name.pdf")
  render=$(prepare="rm -f '$work'/render*" timed pdftoppm -r 200 -gray "$name.pdf" "$work/render")
  rm -f "$work"/render*
  images=$(prepare="rm -f '$work'/image*" timed pdfimages -j "$name.pdf" "$work/image")
  rm -f "$work"/image*
  local seconds=${read% *} kilobytes=${read#* }
  printf '%d Seiten, %d ppi (%d MB): boegen read %.2f s (%.1f Seiten/s, höchstens %d MB), ' \
    "$pages" "$ppi" $(($(stat -c %s "$name.pdf") / 1000000)) "$seconds" "$(echo "$pages / $seconds" | bc -l)" \
    $((kilobytes / 1024))
  printf 'pdftoppm -r 200 -gray %.2f s (%.1f Seiten/s), pdfimages -j %.2f s (%.1f Seiten/s)\n' \
    "${render% *}" "$(echo "$pages / ${render% *}" | bc -l)" "${images% *}" "$(echo "$pages / ${images% *}" | bc -l)"
}
run 60 224
run 60 336
runs=1 run 200 224
echo "Last der Maschine nachher: $(cut -d' ' -f1-3 /proc/loadavg)"
