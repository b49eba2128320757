#!/usr/bin/env bash
# The core (src/model, src/files, src/report) is the standard library and expat only, and the
# exports (src/export) the core and libxlsxwriter, so that the command line links no Qt and the
# figures come out the same without a window. Fails, naming each line, when a file of either
# includes a Qt header or anything from the platform layer, the interface, the application or
# the command line, or a system header outside the file-system seam (src/files/DULOFileSystem*.cpp).
set -euo pipefail
source "$(dirname "$0")/common.sh"

libraries=("$DULO_ROOT/src/model" "$DULO_ROOT/src/files" "$DULO_ROOT/src/report" "$DULO_ROOT/src/export"
    "$DULO_ROOT/src/takeoff" "$DULO_ROOT/src/pricesheet")
pattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*(<(Q|qt)|"(platform|ui|app|cli)/|<(platform|ui|app|cli)/)'
if found="$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inc' \
        "$pattern" "${libraries[@]}")"; then
    echo "The core or the exports include what they must not (Qt, platform/, ui/, app/ or cli/):" >&2
    echo "${found//$DULO_ROOT\//}" >&2
    exit 1
fi
# The system's own headers belong to the one seam over it, so that the core builds on Windows.
system='^[[:space:]]*#[[:space:]]*include[[:space:]]*<(unistd|fcntl|dirent|spawn|pthread|poll|termios|pwd|grp|dlfcn|windows|io|direct|sys/[a-z_]+)\.h>'
if found="$(grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inc' \
        "$system" "${libraries[@]}" |
        grep -vE '^[^:]*/src/files/DULOFileSystem(Posix|Windows)\.cpp:')"; then
    echo "The core or the exports include a system header outside src/files/DULOFileSystem*.cpp:" >&2
    echo "${found//$DULO_ROOT\//}" >&2
    exit 1
fi
echo "The core and the exports include no Qt, platform, interface, application, command-line or system header"
