#!/usr/bin/env bash
# run.sh WORK_FOLDER FMT_INCLUDE_FOLDER: builds the COM client for Windows and runs it under Wine against a test server.
set -euo pipefail
# A step that fails says which, as the Wine commands below fail without a word.
trap 'echo "run.sh: failed: $BASH_COMMAND" >&2' ERR
here=$(cd "$(dirname "$0")" && pwd)
root=$here/../../../..
compiler=x86_64-w64-mingw32-g++

for tool in $compiler wine wineserver; do
    if ! command -v $tool >/dev/null; then
        echo "Skipped the test of the COM control: $tool is not installed."
        exit 77
    fi
done

mkdir -p "$1/include"
cd "$1"
# Only fmt, without this system's own headers that lie beside it.
ln -sfn "$2/fmt" include/fmt

compile=($compiler -std=c++20 -Wall -Wextra -Werror -Wno-missing-field-initializers -Wno-restrict -DNOMINMAX
    -DFMT_HEADER_ONLY -I"$root" -isystem include)
libraries=(-static -lole32 -loleaut32 -luuid)
rm -f ./*.o
for source in "$here"/{client,server}.cpp "$root"/platform/{text,text_conversion,os_windows}.cpp \
    "$root"/platform/jvlink/*_windows.cpp; do
    printf '%s\0' "$source"
done | xargs -0 -n 1 -P 4 "${compile[@]}" -c
$compiler -shared -o server.dll server.o "${libraries[@]}"
$compiler -o client.exe client.o text*.o ./*_windows.o "${libraries[@]}"

# A locale that isn't Japanese, so that the system's code page is not 932.
export WINEPREFIX=$PWD/wine WINEDEBUG=-all WINEDLLOVERRIDES='mscoree,mshtml,winemenubuilder.exe=' LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY
# Wine leaves the folder of its server behind among the temporary files.
export TMPDIR=$PWD/tmp XDG_RUNTIME_DIR=$PWD/tmp

# Ends only the server of this prefix. The prefix is large, and its links lead all over the file system.
clean_up() {
    if [[ -d $WINEPREFIX ]]; then
        wineserver -k || true
        wineserver -w || true
    fi
    rm -rf "$WINEPREFIX" "$TMPDIR"
}
clean_up # after a run that was killed
trap clean_up EXIT
mkdir -m 700 "$TMPDIR"

# The prefix is made whole before it is written to: a command that comes while its first boot is still under way, on
# a busy machine, may fail. So, now and then, does the first boot itself, which is then made again from nothing.
if ! wine wineboot --init; then
    echo "run.sh: the first boot of the Wine prefix failed; it is made again" >&2
    clean_up
    mkdir -m 700 "$TMPDIR"
    wine wineboot --init
fi
wineserver -w

class='{6B1D3C52-8E47-4A90-B5F3-27C9D0A41E68}'
wine reg add 'HKCR\Sorvan.TestLink\CLSID' /ve /d "$class" /f >/dev/null
wine reg add "HKCR\\CLSID\\$class\\InprocServer32" /ve /d "Z:${PWD//\//\\}\\server.dll" /f >/dev/null
wine reg add "HKCR\\CLSID\\$class\\InprocServer32" /v ThreadingModel /d Apartment /f >/dev/null
wine client.exe
