#!/usr/bin/env bash
# The page's measures of bench/run: the page built and served by the README's command,
# measured in the machine's Chromium beside reference pages, and Lighthouse's scores.
#   bench/page.sh REPEATS SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/doc_commands.sh
source scripts/test_display.sh
source tests/web/serve_page.sh
out=build/bench/page
rm -rf "$out"
mkdir -p "$out"
serve_page "$out/serve.log"
# Lighthouse from its lock file (it runs in the machine's Chromium, as the rest does).
(cd bench && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
node bench/page_bench.mjs "$page_address" "$1" "$2" "$out"
