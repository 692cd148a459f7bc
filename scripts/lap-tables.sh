#!/usr/bin/env bash
# lap-tables.sh FOLDER: while FOLDER runs on the sample feed, gives its Time folder standard lap tables made from the
# feed's season, and renews them when the season has grown. Each user's own copies are left alone.
set -euo pipefail
home=$(realpath -m -- "$1") # as the caller names it, before the cd below
cd "$(dirname "$0")/.."
feed=$home/SampleFeed
made=$home/Time/LapTables.from

[[ -s $feed/dates ]] || exit 0
read -r _ made_until <"$feed/dates"
[[ -n $made_until ]] || exit 0
[[ -s $made && $(<"$made") == "$made_until" ]] && exit 0

echo "Making the standard lap tables from the sample season..."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
build/bin/jvimport --feed "$feed" --today "$made_until" --all "$scratch/store" >/dev/null
mkdir -p "$scratch/tables" "$home/Time"
build/bin/laptables "$scratch/store" "$scratch/tables"
for table in "$scratch"/tables/Lap*.dat; do
    cp "$table" "$home/Time/$(basename "$table").new"
    mv "$home/Time/$(basename "$table").new" "$home/Time/$(basename "$table")"
done
echo "$made_until" >"$made"
