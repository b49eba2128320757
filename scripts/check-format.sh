#!/usr/bin/env bash
# Fails, naming each file, when a C++ source or header is not laid out as the checked-in
# .clang-format says. Checks src/ and fuzz/ unless given the folders (below the repository) to
# check: scripts/check-format.sh src tests. Formats nothing; `clang-format -i FILE` does that.
# The layout is that of clang-format 14; another version may lay the same code out otherwise,
# so CLANG_FORMAT names the program when clang-format-14 is not on the PATH under that name.
set -euo pipefail
source "$(dirname "$0")/common.sh"

folders=("$@")
if [ "${#folders[@]}" -eq 0 ]; then
    folders=(src fuzz)
fi

format="${CLANG_FORMAT:-}"
if [ -z "$format" ]; then
    format="$(command -v clang-format-14 || command -v clang-format || true)"
fi
if [ -z "$format" ]; then
    echo "clang-format is not installed (Debian: clang-format-14)" >&2
    exit 2
fi

version="$("$format" --version 2>/dev/null | head -n 1 || true)"
if [[ "$version" != *"version 14."* ]]; then
    echo "note: ${version:-$format} may lay code out otherwise than clang-format 14" >&2
fi

cd "$DULO_ROOT"
files=()
for folder in "${folders[@]}"; do
    if [ ! -d "$folder" ]; then
        echo "no folder $folder in $DULO_ROOT" >&2
        exit 2
    fi
    while IFS= read -r -d '' file; do
        files+=("$file")
    done < <(find "$folder" -type f \( -name '*.cpp' -o -name '*.h' \) -print0 | sort -z)
done
if [ "${#files[@]}" -eq 0 ]; then
    echo "no C++ files in ${folders[*]}"
    exit 0
fi

# One run over every file: clang-format names each place it would change as
# "FILE:LINE:COLUMN: error: code should be clang-formatted".
set +e
report="$("$format" --dry-run -Werror --style="file:$DULO_ROOT/.clang-format" "${files[@]}" 2>&1)"
status=$?
set -e
if [ "$status" -eq 0 ]; then
    echo "${#files[@]} C++ files in ${folders[*]} are laid out as .clang-format says"
    exit 0
fi
failing="$(sed -n 's/^\(.*\):[0-9]*:[0-9]*: error: code should be clang-formatted.*/\1/p' \
    <<<"$report" | sort -u)"
if [ -z "$failing" ]; then
    # Not a layout difference: clang-format itself failed.
    echo "$report" >&2
    exit 2
fi
echo "Not laid out as .clang-format says (clang-format -i FILE lays one out):" >&2
echo "$failing" >&2
exit 1
