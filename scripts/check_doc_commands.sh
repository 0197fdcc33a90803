#!/usr/bin/env bash
# Every command that README.md, CONTRIBUTING.md and docs/ show in an sh code block is
# taken by a check: some script of the tree calls doc_command with that file and a
# pattern that matches the command whole (and then runs what it got). A command added
# to the text, or changed past what its pattern allows, fails here until a check runs
# it. Blocks in other languages are listed as not run (Windows' own commands).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/doc_commands.sh
# The calls, as FILE<TAB>PATTERN: every doc_command FILE 'PATTERN' (or "PATTERN") in a
# tracked script.
claims=$(git ls-files -z | xargs -0 grep -hoE "doc_command [A-Za-z0-9_./-]+ ('[^']+'|\"[^\"]+\")" 2>/dev/null |
    sed -E "s/^doc_command ([^ ]+) .(.*).\$/\\1\t\\2/" | sort -u)
missing=0
while IFS=$'\t' read -r file command; do
    taken=false
    while IFS=$'\t' read -r claim_file pattern; do
        [ "$claim_file" = "$file" ] && grep -Eqx -- "$pattern" <<<"$command" && taken=true && break
    done <<<"$claims"
    if $taken; then
        echo "ok:   $file: $command"
    else
        echo "FAIL: $file: no check runs: $command"
        missing=$((missing + 1))
    fi
done < <(doc_commands)
for file in $(doc_files); do
    grep -n '^```[a-z]' "$file" | grep -v '```sh$' | sed "s|^|not run here: $file:|" || true
done
if [ "$missing" -eq 0 ]; then
    echo "docs: every command shown is run by a check"
else
    echo "docs: $missing commands shown are run by no check"
    exit 1
fi
