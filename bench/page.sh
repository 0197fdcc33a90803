#!/usr/bin/env bash
# The page's measures of bench/run: the page built and served by the README's command,
# its start, processor time and loss in each engine that the page's checks drive, beside
# reference pages, and Lighthouse's scores in the machine's Chromium.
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
# WebKitGTK's MiniBrowser on a display of its own without a window manager, as the
# checks run it.
start_display 1280x1024x24 bare
MINIBROWSER=$(dpkg -L libwebkit2gtk-4.1-0 | grep '/MiniBrowser$') node bench/page_engines.mjs "$page_address" "$1" "$2" "$out"
