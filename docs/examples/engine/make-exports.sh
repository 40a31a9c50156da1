#!/usr/bin/env bash
# Writes the export-*.csv files beside this script with the programs that
# write such files for real: pandas (to_csv with its defaults, with
# QUOTE_NONNUMERIC, with QUOTE_ALL, with a byte order mark), R (write.csv
# with and without row names), readr (write_csv), LibreOffice Calc (a CSV
# export of a spreadsheet: English and German, UTF-8 and Western) and
# Python's csv module. Every file holds the same 200 orders; the guide's
# importer (exports.cpp) reads them and prints figures that this script
# prints too, computed by Python from the data itself.
#
# Installs what it needs (Debian's python3-pandas, r-base-core,
# r-cran-readr, libreoffice-calc-nogui) and runs them: /usr/bin/python3,
# Debian's own, with its pandas (not another python3 on PATH). The files it
# wrote are checked in; the tests only read them, so CI never runs this.
#
#   docs/examples/engine/make-exports.sh
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

packages=(python3-pandas r-base-core r-cran-readr libreoffice-calc-nogui)
missing=()
for package in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$package" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$package")
done
if ((${#missing[@]})); then
  sudo_cmd=()
  [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# LibreOffice formats numbers and dates in its locale, taken from the
# environment: the locales of the two users must exist.
for locale in en_GB de_DE; do
  if ! locale -a 2>/dev/null | grep -qi "^$locale\.utf8$"; then
    sudo_cmd=()
    [[ $(id -u) -eq 0 ]] || sudo_cmd=(sudo)
    "${sudo_cmd[@]}" sed -i "s/^# *\($locale.UTF-8 UTF-8\)/\1/" /etc/locale.gen
    grep -q "^$locale.UTF-8 UTF-8" /etc/locale.gen || echo "$locale.UTF-8 UTF-8" | "${sudo_cmd[@]}" tee -a /etc/locale.gen >/dev/null
    "${sudo_cmd[@]}" locale-gen >/dev/null
  fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

# The orders, as plain data: the source every program reads (a JSON file
# with the values as they are meant), and the figures the importer must
# print.
/usr/bin/python3 - <<'PYTHON'
import datetime
import json
import random

random.seed(32)
first = ["Ann", "Bob", "Cy", "Dee", "Eve", "Finn", "Gus", "Hal", "Ida", "Jo"]
last = ["Archer", "Baker", "Carter", "Doe, Jr.", 'Ellis "the elder"', "Fox", "Gray", "Hill", "山田", "Weiß"]
rows = []
start = datetime.datetime(2023, 1, 1, 8, 0, 0)
for i in range(200):
    name = f"{first[i % 10]} {last[(i * 7) % 10]}"
    note = ""
    if i % 9 == 0:
        note = f"call before noon, order {i}"
    if i == 5:
        note = "A long note: " + "the customer asked for the parts to be packed in separate boxes, " * 4
        note = note.strip()
    if i == 9:
        note = "two lines:\nfirst the bolts, then the nuts"
    stamp = start + datetime.timedelta(minutes=97 * i * 13 + i)
    rows.append({
        "id": 5_000_000_000 + i * 7919,
        "name": name,
        "quantity": None if i % 17 == 3 else (i * 37) % 50 + 1,
        "price": round(((i * 53) % 4000) / 100 + 0.25, 2),
        "day": stamp.date().isoformat(),
        "stamp": stamp.strftime("%Y-%m-%d %H:%M:%S"),
        "paid": None if i % 23 == 4 else (i * 11) % 3 != 0,
        "note": note,
    })
json.dump(rows, open("orders.json", "w", encoding="utf-8"), ensure_ascii=False)

# The figures, as the importer computes them from any of the files.
quantities = [r["quantity"] for r in rows if r["quantity"] is not None]
paid = [r for r in rows if r["paid"]]
figures = {
    "rows": len(rows),
    "quantities": len(quantities),
    "quantity_sum": sum(quantities),
    "paid": len(paid),
    "paid_sum": round(sum(r["price"] for r in paid), 2),
    "largest_id": max(r["id"] for r in rows),
    "first_day": min(r["day"] for r in rows),
    "last_stamp": max(r["stamp"] for r in rows),
    "longest_note": max(len(r["note"].encode("utf-8")) for r in rows),
}
json.dump(figures, open("figures.json", "w"))
PYTHON

# pandas and Python's csv module.
/usr/bin/python3 - "$here" <<'PYTHON'
import csv
import json
import sys

import pandas as pd

here = sys.argv[1]
rows = json.load(open("orders.json", encoding="utf-8"))
frame = pd.DataFrame(rows)
frame["quantity"] = frame["quantity"].astype("Int64")  # an integer column with missing values
frame["paid"] = frame["paid"].astype("boolean")
frame["day"] = pd.to_datetime(frame["day"]).dt.date
frame["stamp"] = pd.to_datetime(frame["stamp"])
frame.to_csv(f"{here}/export-pandas.csv", index=False)
frame.to_csv(f"{here}/export-pandas-nonnumeric.csv", index=False, quoting=csv.QUOTE_NONNUMERIC)
frame.to_csv(f"{here}/export-pandas-all.csv", index=False, quoting=csv.QUOTE_ALL)
frame.to_csv(f"{here}/export-pandas-bom.csv", index=False, encoding="utf-8-sig")
frame.to_csv("for-calc.csv", index=False)

with open(f"{here}/export-python-csv.csv", "w", newline="", encoding="utf-8") as file:
    writer = csv.writer(file)
    writer.writerow(list(rows[0].keys()))
    for row in rows:
        writer.writerow(["" if value is None else value for value in row.values()])
PYTHON

# R: write.csv with and without row names, and readr's write_csv.
Rscript - "$here" <<'R'
here <- commandArgs(trailingOnly = TRUE)[1]
# The orders as pandas wrote them, the id kept as text (R's numbers are
# doubles, which write.csv would print as 5e+09).
orders <- read.csv(file.path(here, "export-pandas.csv"), encoding = "UTF-8",
                   colClasses = c("character", "character", "integer", "numeric", "Date", "character",
                                  "logical", "character"))
orders$stamp <- as.POSIXct(orders$stamp, tz = "UTC")
orders$note[orders$note == ""] <- NA
write.csv(orders, file.path(here, "export-r.csv"), fileEncoding = "UTF-8")
write.csv(orders, file.path(here, "export-r-without-row-names.csv"), row.names = FALSE, fileEncoding = "UTF-8")
library(readr)
# readr quotes a text only where it must, so the id stays bare.
write_csv(orders, file.path(here, "export-readr.csv"))
R

# LibreOffice Calc: the CSV made a spreadsheet (its values typed as Calc
# types them), then saved as CSV as a user in England and one in Germany
# would: UTF-8 and Western (Windows-1252), with the comma or the
# semicolon between cells. Western has no Japanese letters: those rows are
# made Latin first.
sed 's/山田/Yamada/g' for-calc.csv > for-calc-western.csv
export_calc() {  # SOURCE LANGUAGE_ID LOCALE FILTER_OPTIONS TARGET
  local source=$1 language=$2 locale=$3 options=$4 target=$5 profile
  profile=$(mktemp -d)
  rm -rf converted && mkdir converted
  # The spreadsheet in the locale: its numbers, dates and truth values typed
  # on import (the options' language), then written back as shown.
  LC_ALL=$locale soffice -env:UserInstallation=file://"$profile" --headless \
    --infilter="CSV:44,34,76,1,,$language,false,true" \
    --convert-to ods --outdir converted "$source" >/dev/null 2>&1
  LC_ALL=$locale soffice -env:UserInstallation=file://"$profile" --headless \
    --convert-to "csv:Text - txt - csv (StarCalc):$options" --outdir converted "converted/${source%.csv}.ods" \
    >/dev/null 2>&1
  mv "converted/${source%.csv}.csv" "$here/$target"
  rm -rf "$profile"
}
export_calc for-calc.csv 2057 en_GB.UTF-8 "44,34,76,1,,2057,false,true,true" export-calc-english-utf8.csv
export_calc for-calc-western.csv 2057 en_GB.UTF-8 "44,34,1,1,,2057,false,true,true" export-calc-english-western.csv
export_calc for-calc.csv 2057 de_DE.UTF-8 "59,34,76,1,,1031,false,true,true" export-calc-german-utf8.csv
export_calc for-calc-western.csv 2057 de_DE.UTF-8 "59,34,1,1,,1031,false,true,true" export-calc-german-western.csv

/usr/bin/python3 - <<'PYTHON'
import json
figures = json.load(open("figures.json"))
print("the importer must print, for every file:")
for name, value in figures.items():
    print(f"  {name}: {value}")
PYTHON
ls -l "$here"/export-*.csv
