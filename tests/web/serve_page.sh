# The page as the checks and the measures play it: what they need installed, the
# drivers from the lock file, and the page built and served by the README's command.
# Sourced, after scripts/packages.sh, scripts/doc_commands.sh and scripts/test_display.sh;
# run from the tree's root.
#   serve_page LOG    sets $page_address; the server ends with the script
source tests/web/node_tools.sh
serve_page() {
    ensure_packages "${WEB_CHECK_PACKAGES[@]}"
    ensure_node_tools
    local serve server
    serve=$(doc_command README.md 'web/serve')
    setsid bash -c "$serve" >"$1" 2>&1 &
    server=$!
    at_exit "kill -- -$server 2>/dev/null"
    served_at() { grep -o 'http://127\.0\.0\.1:[0-9]*/' "$1"; }
    wait_for "the page built and served" 600 served_at "$1" || { cat "$1"; return 1; }
    # shellcheck disable=SC2034  # the caller's
    page_address=$(served_at "$1")
}
