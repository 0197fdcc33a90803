# What the page's checks and eslint run on: Node.js, npm, and the packages pinned in
# tests/web/package-lock.json, installed afresh only where the lock file is newer than
# what is installed. Sourced, after scripts/packages.sh; run from the tree's root.
#   ensure_node_tools
ensure_node_tools() {
    ensure_packages nodejs
    ensure_npm
    # npm ci writes node_modules/.package-lock.json last, once all is in place.
    if [ tests/web/node_modules/.package-lock.json -nt tests/web/package-lock.json ]; then
        return 0
    fi
    (cd tests/web && npm ci --no-audit --no-fund --ignore-scripts --loglevel=error)
}
