#!/usr/bin/env bash
# CTest from the tree's root, with the arguments given (a test preset, a label): the way
# scripts/in_release.sh runs one kind of test on a release, here or in a root of it.
#   scripts/ctest.sh --preset windows
set -euo pipefail
cd "$(dirname "$0")/.."
exec ctest "$@"
