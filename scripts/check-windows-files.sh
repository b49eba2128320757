#!/usr/bin/env bash
# The file writer's Windows branch, checked on Linux: the Windows side of the file-system calls
# and the atomic writer over them are compiled (syntax and types only, nothing is linked) with
# Debian's MinGW-w64 cross compiler. There is no Qt or expat for it, so only these two files.
set -euo pipefail
source "$(dirname "$0")/common.sh"

compiler=x86_64-w64-mingw32-g++-posix
if ! command -v "$compiler" >/dev/null; then
    compiler=x86_64-w64-mingw32-g++
fi
for source in src/files/DULOFileSystemWindows.cpp src/files/DULOAtomicFile.cpp; do
    "$compiler" -std=c++20 -fsyntax-only -Wall -Wextra -Wpedantic -Werror \
        -I"$DULO_ROOT/src" "$DULO_ROOT/$source"
done
echo "The Windows file writer compiles"
