#!/usr/bin/env bash
# bench.sh [NAME]: runs one benchmark, or all, each in a process of its own. Fails when one is over its limit.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

install_packages "${build_packages[@]}"
build release build benchmarks >&2

export QT_QPA_PLATFORM=offscreen
XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT

names=()
status=0
for program in build/bench-bin/*; do
    for name in $("$program" --list); do
        names+=("$name")
        [[ ${1:-$name} != "$name" ]] || "$program" "$name" || status=1
    done
done
if [[ -n ${1:-} && " ${names[*]} " != *" $1 "* ]]; then
    echo "There is no benchmark '$1'. There are: ${names[*]}" >&2
    exit 2
fi
exit $status
