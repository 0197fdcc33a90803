#!/usr/bin/env bash
# The page's measures of bench/run: builds and serves the page by the README's command,
# installs Playwright from the lock file, and measures it in the machine's Chromium.
#   bench/page.sh REPEATS SECONDS
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/packages.sh
source scripts/doc_commands.sh
source scripts/test_display.sh
ensure_packages "${WEB_CHECK_PACKAGES[@]}"
ensure_npm
(cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
out=build/bench/page
rm -rf "$out"
mkdir -p "$out"
serve=$(doc_command README.md 'web/serve')
setsid bash -c "$serve" >"$out/serve.log" 2>&1 &
server=$!
at_exit "kill -- -$server"
address() { grep -o 'http://127\.0\.0\.1:[0-9]*/' "$out/serve.log"; }
wait_for "the page built and served" 600 address || { cat "$out/serve.log"; exit 1; }
node bench/page_bench.mjs "$(address)" "$1" "$2" "$out"
