#!/usr/bin/env bash
# The page's checks in one browser engine, on the machine's own release: the README's
# command builds the page and serves it, and tests/web/page_check.mjs plays it there in
# the machine's own browser (never one that a driver library brings): Chromium and
# Firefox headless, WebKitGTK's MiniBrowser on a test display of its own.
#   tests/web/web_checks.sh [ENGINE]    (chromium unless given: chromium, firefox, webkit)
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
source scripts/doc_commands.sh
source scripts/test_display.sh
source tests/web/serve_page.sh
engine=${1:-chromium}
log=$(mktemp)
at_exit "rm -f '$log'"
serve_page "$log"
if [ "$engine" = webkit ]; then
    # No window manager: the driver places and sizes MiniBrowser's window itself.
    start_display 1280x1024x24 bare
    MINIBROWSER=$(dpkg -L libwebkit2gtk-4.1-0 | grep '/MiniBrowser$')
    export MINIBROWSER
fi
# In a process group of its own, which ends with the script: a browser that the checks
# started goes with it, however they end.
MELDINA_ADDRESS=$page_address MELDINA_ENGINE=$engine setsid node --test tests/web/page_check.mjs &
checks=$!
at_exit "kill -- -$checks 2>/dev/null"
wait "$checks"
