# The build machine's own tools that the cross builds run (the icon tool, the layout in
# pixels), built in build/play. The Windows build and the page's may run at once in one
# tree (./release makes them side by side): one build at a time in that folder.
# Sourced by win64/build.sh and web/build.sh.
#   build_host_tools TARGET...   builds the targets for this machine

build_host_tools() {  # TARGET...
    mkdir -p build
    flock build/play.lock sh -c 'cmake --preset play >/dev/null && cmake --build --preset play --target "$@" >/dev/null' \
        host-tools "$@"
}
