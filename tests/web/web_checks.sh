#!/usr/bin/env bash
# The page's checks, on the machine's own release: the README's command builds the page
# and serves it; Playwright, installed from the lock file, plays it there in the
# machine's own Chromium, headless (never a browser of Playwright's).
#   tests/web/web_checks.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
source scripts/doc_commands.sh
source scripts/test_display.sh
ensure_packages "${WEB_CHECK_PACKAGES[@]}"
ensure_npm
(cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)

serve=$(doc_command README.md 'web/serve')
log=$(mktemp)
setsid bash -c "$serve" >"$log" 2>&1 &
server=$!
at_exit "kill -- -$server 2>/dev/null; rm -f '$log'"
address() { grep -o 'http://127\.0\.0\.1:[0-9]*/' "$log"; }
wait_for "the page built and served" 600 address || { cat "$log"; exit 1; }
MELDINA_ADDRESS=$(address) CHROMIUM=$(command -v chromium) node --test tests/web/page_check.mjs
