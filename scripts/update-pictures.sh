#!/usr/bin/env bash
# Takes the pictures of the manual, which the README shows too, anew. Run ./test.sh first: it builds the tool.
set -euo pipefail
cd "$(dirname "$0")/.."

shots=$(mktemp -d)
trap 'rm -rf "$shots"' EXIT
build/bin/screens "$shots" >/dev/null
grep -oh 'images/[^"]*' deploy/Manual/*.html | sort -u | while read -r picture; do
    cp "$shots/${picture#images/}" "deploy/Manual/$picture"
done
