#!/usr/bin/env bash
# The shop day (e2eShopDay.AWholeDayInTheShop) run under "C" and under the
# comma-decimal de_DE.UTF-8, each writing what it left (stored rows, shown
# figures, printed texts) to a record. The stored rows must be the same;
# what was shown and printed must be the same figures, under de_DE in the
# desktop's form: with its marks turned back (a comma before a digit is the
# point, a point between digits groups them) the de_DE record is the C
# one, and it carries figures with a decimal comma.
# Usage: same_day_both_locales.sh <test_e2e> <folder for the records>
set -euo pipefail
program="$1"
out="$2"
mkdir -p "$out"
rm -f "$out/C.txt" "$out/de_DE.txt" "$out/de_DE.as_C.txt"
day() {  # <LC_ALL> <decimal point it must give> <record>
  env QT_QPA_PLATFORM=offscreen LANG="$1" LC_ALL="$1" TAVRIN_DECIMAL_POINT="$2" TAVRIN_DAY_RECORD="$3" \
    "$program" --gtest_filter=e2eShopDay.AWholeDayInTheShop --gtest_brief=1
  if [ ! -s "$3" ]; then
    echo "the day under $1 wrote no record" >&2
    exit 1
  fi
}
day C . "$out/C.txt"
day de_DE.UTF-8 , "$out/de_DE.txt"
# The record's stored rows come first; from the first line of what was shown
# or printed on, every line but a print's heading (its template, printer and
# selection, which are no figures shown) has its marks turned back.
perl -ne '
  $figures ||= /^(shown|printed) /;
  if ($figures && !/^printed /) {
    s/,(?=\d)/\x00/g;
    s/(?<=\d)\.(?=\d)/,/g;
    s/\x00/./g;
  }
  print;
' "$out/de_DE.txt" > "$out/de_DE.as_C.txt"
if ! diff -u "$out/C.txt" "$out/de_DE.as_C.txt"; then
  echo "the day under de_DE.UTF-8 left other rows, or showed or printed other figures or forms than under C (above;" \
       "the de_DE side with its marks turned back)" >&2
  exit 1
fi
# the de_DE day showed and printed its figures with the comma
commas=$(perl -ne '$f ||= /^(shown|printed) /; print if $f && !/^printed / && /\d,\d\d(\D|$)/' "$out/de_DE.txt" | wc -l)
if [ "$commas" -lt 50 ]; then
  echo "the day under de_DE.UTF-8 showed and printed only $commas lines of figures with a decimal comma" >&2
  exit 1
fi
echo "the same day under C and de_DE.UTF-8: $(wc -l < "$out/C.txt") lines of rows, figures and prints alike;" \
     "$commas lines of figures shown and printed with the decimal comma under de_DE.UTF-8"
