#!/usr/bin/env bash
# install.sh FOLDER: brings the program's own files in FOLDER up to date, and touches nothing of the user's.
set -euo pipefail
home=$(realpath -m -- "$1") # as the caller names it, before the cd below
cd "$(dirname "$0")/.."

# Through a rename, so that a running program is not disturbed.
put() {
    cmp -s "$1" "$2" && return
    mkdir -p "$(dirname "$2")"
    cp "$1" "$2.new"
    mv "$2.new" "$2"
}

# The program takes this file as the sign of its first start: it then opens the manual, and removes the file.
if [[ ! -e $home/Sorvan ]]; then
    mkdir -p "$home/Data"
    touch "$home/Data/About.dat"
fi

put build/bin/Sorvan "$home/Sorvan"
put build/bin/sorvan_web.so "$home/sorvan_web.so"
put build/bin/Ravelo "$home/Ravelo"
put build/bin/SorvanEdit "$home/SorvanEdit/SorvanEdit"
put build/bin/SorvanPrint "$home/SorvanPrint"
while IFS= read -r -d '' file; do
    # The user arranges the list of layouts.
    [[ $file == */CDEList.dat && -e $home/$file ]] || put "build/deploy/$file" "$home/$file"
done < <(find build/deploy -type f ! -name Deploy.ini ! -name '*.cmake' -printf '%P\0')
[[ -e $home/Deploy.ini ]] || put deploy/Deploy.ini "$home/Deploy.ini"
