# The commands that the documentation shows in its sh code blocks. A check that runs
# one takes it from here, by the file and a pattern, so that what the text shows is what
# runs; scripts/check_doc_commands.sh makes sure that every one is taken by a check.
# Sourced; run from the tree's root.
#   doc_commands                 prints FILE<TAB>COMMAND for every command shown
#   doc_command FILE PATTERN     prints the one command of FILE that the extended
#                                regular expression PATTERN matches whole, or fails

doc_files() { ls README.md CONTRIBUTING.md docs/*.md; }

doc_commands() {
    local file
    for file in $(doc_files); do
        # A command is a line of an sh block, without its trailing comment.
        awk -v file="$file" '/^```sh$/ { inside = 1; next } /^```/ { inside = 0; next }
            inside { sub(/[ \t]+#.*$/, ""); if ($0 != "") print file "\t" $0 }' "$file"
    done
}

doc_command() {  # FILE PATTERN
    local found
    found=$(doc_commands | awk -F '\t' -v file="$1" '$1 == file { print $2 }' | grep -Ex -- "$2" || true)
    if [ -z "$found" ]; then
        echo "$1 shows no command like '$2'" >&2
        return 1
    elif [ "$(grep -c . <<<"$found")" -ne 1 ]; then
        echo "$1 shows more than one command like '$2': $found" >&2
        return 1
    fi
    echo "$found"
}
