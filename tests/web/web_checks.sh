#!/usr/bin/env bash
# The page's checks, on the machine's own release: builds the page, installs Playwright
# from the lock file, and plays the page in the machine's own Chromium, headless (never
# a browser of Playwright's).
#   tests/web/web_checks.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
ensure_packages "${WEB_CHECK_PACKAGES[@]}"
ensure_npm
site=$(web/build.sh | tail -n 1)
(cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
MELDINA_SITE=$site CHROMIUM=$(command -v chromium) node --test tests/web/page_check.mjs
