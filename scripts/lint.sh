#!/usr/bin/env bash
# One linter over every file of the tree in its language, with the tree's settings:
#   scripts/lint.sh cpp      clang-format (.clang-format): a file it would change fails
#   scripts/lint.sh shell    shellcheck (.shellcheckrc), every script, by name or by its #!
#   scripts/lint.sh python   pyflakes (Debian's), every script, by name or by its #!
# The files are git's: what the tree holds, not what a build left in it.
set -euo pipefail
cd "$(dirname "$0")/.."
# The tracked files named *.EXTENSION, and those whose #! names INTERPRETER.
scripts_of() {  # EXTENSION INTERPRETER
    { git ls-files "*.$1"; git grep -lE "^#!/usr/bin/(env )?$2\$" || true; } | sort -u
}
case "${1:-}" in
cpp) files=$(git ls-files '*.cpp' '*.h') linter=(clang-format --dry-run --Werror) ;;
shell) files=$(scripts_of sh bash) linter=(shellcheck) ;;
# The machine's own Python, which Debian's pyflakes is installed for, whatever python3
# comes first on the PATH.
python) files=$(scripts_of py python3) linter=(/usr/bin/python3 -m pyflakes) ;;
*) echo "usage: scripts/lint.sh cpp|shell|python" >&2; exit 2 ;;
esac
[ -n "$files" ] || { echo "lint: no $1 files found" >&2; exit 1; }
tr '\n' '\0' <<<"$files" | xargs -0 "${linter[@]}"
echo "lint: $1: $(grep -c . <<<"$files") files, clean"
