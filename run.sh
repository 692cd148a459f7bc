#!/usr/bin/env bash
# Installs what is missing, builds Sorvan, installs it into app/ (or $SORVAN_HOME) and starts it.
set -euo pipefail
home=$(realpath -m "${SORVAN_HOME:-$(dirname "$0")/app}")
cd "$(dirname "$0")"
users_language=${LANG:-C.UTF-8}
source scripts/common.sh

install_packages "${build_packages[@]}" "${desktop_packages[@]}"
build release build Sorvan Ravelo SorvanEdit SorvanPrint ravelo_images jvsample jvimport laptables deploy_layouts \
    deploy_editor_sample
scripts/install.sh "$home"
scripts/sample-feed.sh "$home"
scripts/lap-tables.sh "$home"

if [[ -z ${DISPLAY:-}${WAYLAND_DISPLAY:-}${QT_QPA_PLATFORM:-} ]]; then
    echo "Sorvan is installed in $home, but there is no display to show it on. Run this again from a desktop." >&2
    exit 1
fi
# The program ends at once and without a word when the user runs a copy of it already, on any display: say so here.
uid=$(id -u)
for runtime in "${XDG_RUNTIME_DIR:-}" "${TMPDIR:-/tmp}/runtime-$uid"; do
    [[ -n $runtime && -d $runtime && ! -L $runtime && -O $runtime ]] || continue
    ((8#$(stat -c %a "$runtime") & 8#022)) && continue
    lock=$runtime/Quillet-$uid.lock
    if [[ -e $lock ]] && ! flock -n "$lock" true; then
        echo "Sorvan is already running for this user, perhaps on another display: only one copy runs at a time." >&2
        exit 1
    fi
    break
done
# The browser and the file manager that it opens inherit this.
LANG=$users_language exec "$home/Sorvan"
