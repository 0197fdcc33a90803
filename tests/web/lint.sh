#!/usr/bin/env bash
# eslint, pinned in tests/web/package-lock.json, over every JavaScript file of the tree
# (tests/web/eslint.config.mjs): a finding, or a file that no setting covers, fails.
#   tests/web/lint.sh
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/packages.sh
source tests/web/node_tools.sh
ensure_node_tools
git ls-files -z '*.js' '*.mjs' '*.cjs' '*.js.in' |
    xargs -0 tests/web/node_modules/.bin/eslint --config tests/web/eslint.config.mjs --max-warnings 0
