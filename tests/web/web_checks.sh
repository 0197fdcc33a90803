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
source tests/web/serve_page.sh
log=$(mktemp)
at_exit "rm -f '$log'"
serve_page "$log"
MELDINA_ADDRESS=$page_address CHROMIUM=$(command -v chromium) node --test tests/web/page_check.mjs
