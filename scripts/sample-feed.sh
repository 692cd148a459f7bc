#!/usr/bin/env bash
# sample-feed.sh FOLDER: unless the user has chosen a source of race data, keeps an invented one in FOLDER/SampleFeed.
set -euo pipefail
home=$(realpath -m -- "$1") # as the caller names it, before the cd below
cd "$(dirname "$0")/.."
ini=$home/Deploy.ini
feed=$home/SampleFeed

# The program reads the file in UTF-8, or in UTF-16 after the mark that an editor of Windows puts before it; so is it
# read and written here, each line keeping its own line end.
case $(od -An -tx1 -N2 "$ini" | tr -d ' \n') in
fffe) wide=UTF-16LE ;;
feff) wide=UTF-16BE ;;
*) wide= ;;
esac

as_utf8() {
    if [[ -n $wide ]]; then tail -c +3 "$1" | iconv -f "$wide" -t UTF-8; else cat "$1"; fi
}

setting() {
    as_utf8 "$ini" | sed -n "s/^[[:space:]]*$1[[:space:]]*=[[:space:]]*//Ip" | tr -d '\r' | tail -n 1
}

# set_setting FILE NAME VALUE, on a file in UTF-8
set_setting() {
    local end='\n'
    grep -q $'\r$' "$1" && end='\r\n'
    grep -qi "^[[:space:]]*$2[[:space:]]*=" "$1" || printf "${end}[JVLink]${end}%s=${end}" "$2" >>"$1"
    sed -i "s/^\([[:space:]]*$2[[:space:]]*=\)[^\r]*/\1$3/I" "$1"
}

# Both at once: a source without its feed would be taken for the user's choice, and never made good.
if [[ -z $(setting Source)$(setting Feed) ]]; then
    cp "$ini" "$ini.new"
    as_utf8 "$ini" >"$ini.new"
    set_setting "$ini.new" Source folder
    set_setting "$ini.new" Feed SampleFeed
    if [[ -n $wide ]]; then
        cp "$ini" "$ini.wide"
        { head -c 2 "$ini" && iconv -f UTF-8 -t "$wide" "$ini.new"; } >"$ini.wide"
        mv "$ini.wide" "$ini.new"
    fi
    mv "$ini.new" "$ini"
fi
[[ $(setting Source) == folder && $(setting Feed) == SampleFeed ]] || exit 0

# The season keeps its first day, so that each day's feed continues the one before. Days are Japan's, as the program's.
today=$(date -u -d '+9 hours' +%Y%m%d)
from=$(date -u -d '+9 hours 3 years ago' +%Y%m%d)
made_until=
[[ ! -s $feed/dates ]] || read -r from made_until <"$feed/dates"
if [[ $made_until < $today ]]; then
    echo "Making the sample season up to today..."
    mkdir -p "$feed"
    echo "$from" >"$feed/dates" # an interrupted run is continued, also on a later day
    build/bin/jvsample --seed 1 --from "$from" --today "$today" "$feed"
    echo "$from $today" >"$feed/dates"
fi
echo "The race data are INVENTED: don't bet on them. README.md tells how to use the real service."
