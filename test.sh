#!/usr/bin/env bash
# test.sh [ctest arguments]: installs what is missing, builds everything and runs the tests.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/common.sh

install_packages "${build_packages[@]}" "${test_packages[@]}"
build release build
run_tests build "$@"
