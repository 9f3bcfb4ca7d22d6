#!/usr/bin/env bash
# The shop day (e2eShopDay.AWholeDayInTheShop) run under "C" and under the
# comma-decimal de_DE.UTF-8, each writing what it left (stored rows, shown
# figures, printed texts) to a record; the two records must be the same.
# Usage: same_day_both_locales.sh <test_e2e> <folder for the records>
set -euo pipefail
program="$1"
out="$2"
mkdir -p "$out"
rm -f "$out/C.txt" "$out/de_DE.txt"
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
if ! diff -u "$out/C.txt" "$out/de_DE.txt"; then
  echo "the day under de_DE.UTF-8 left other rows, figures or prints than under C (above)" >&2
  exit 1
fi
echo "the same day under C and de_DE.UTF-8: $(wc -l < "$out/C.txt") lines of rows, figures and prints alike"
