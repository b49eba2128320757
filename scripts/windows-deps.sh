#!/usr/bin/env bash
# Builds the libraries that the Windows build of the core and dulo links, for 64-bit Windows with
# Debian's MinGW-w64, and prints the folder they are installed in (the last line of its output):
#   scripts/windows-deps.sh            build what is missing, print the folder
#   scripts/windows-deps.sh --print    print the folder only, building nothing
#
# expat, libxlsxwriter (with its own minizip and MD5) and libdime are built from their Debian
# source packages, in the versions the Linux build uses; GoogleTest from the source copy of
# Debian's googletest package; CLI11 is copied, being headers alone; zlib is Debian's
# libz-mingw-w64-dev.
# They are built once into a folder of the cache named after all these versions
# (${XDG_CACHE_HOME:-~/.cache}/dulo-windows/KEY), which later runs, in any clone, reuse.
set -euo pipefail
source "$(dirname "$0")/common.sh"

# Raised when the way the libraries are built changes, so that no folder of the old way is reused.
recipe=1
triple=x86_64-w64-mingw32

sudo_=()
if [ "$(id -u)" -ne 0 ]; then
    sudo_=(sudo)
fi

package_version() {
    dpkg-query -W -f='${Version}' "$1" 2>/dev/null || echo none
}

source_version() {
    dpkg-query -W -f='${source:Version}' "$1" 2>/dev/null || echo none
}

expat_version="$(source_version libexpat1-dev)"
xlsxwriter_version="$(source_version libxlsxwriter-dev)"
dime_version="$(source_version libdime-dev)"
versions=(
    "recipe $recipe"
    "expat $expat_version"
    "libxlsxwriter $xlsxwriter_version"
    "dime $dime_version"
    "googletest $(package_version googletest)"
    "cli11 $(package_version libcli11-dev)"
    "zlib $(package_version libz-mingw-w64-dev)"
    "compiler $(package_version g++-mingw-w64-x86-64-posix)"
)
key="$(printf '%s\n' "${versions[@]}" | sha256sum | cut -c1-16)"
cache="${XDG_CACHE_HOME:-$HOME/.cache}/dulo-windows"
prefix="$cache/expat-${expat_version}_xlsxwriter-${xlsxwriter_version}_$key"

if [ "${1:-}" = --print ] || [ -f "$prefix/versions.txt" ]; then
    echo "$prefix"
    exit 0
fi

echo "Building the Windows libraries into $prefix"
mkdir -p "$cache"
work="$(mktemp -d "$cache/.build-XXXXXX")"
trap 'rm -rf "$work"' EXIT
stage="$work/prefix"
jobs="$(dulo_jobs)"

# apt-get source needs the source lists: the same archives as the binary ones, with deb-src.
lists_updated=0
have_sources() {
    grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! have_sources; then
    echo "Adding the Debian source archives (deb-src) to apt's lists"
    list=/etc/apt/sources.list.d/dulo-deb-src.sources
    if [ -f /etc/apt/sources.list.d/debian.sources ]; then
        sed -e 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
            "${sudo_[@]}" tee "$list" >/dev/null
    else
        grep -hE '^deb ' /etc/apt/sources.list 2>/dev/null | sed 's/^deb /deb-src /' |
            "${sudo_[@]}" tee /etc/apt/sources.list.d/dulo-deb-src.list >/dev/null
    fi
    "${sudo_[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    lists_updated=1
fi

# The version the Linux build links, or the newest there is when the archive no longer has it;
# the source lists are brought up to date once when neither is found. Prints the folder.
fetch_source() {
    local name="$1" version="$2"
    until (cd "$work" && { apt-get source -q "$name=$version" >/dev/null 2>&1 ||
        apt-get source -q "$name" >/dev/null; }); do
        if [ "$lists_updated" -ne 0 ]; then
            echo "apt-get source $name failed" >&2
            exit 1
        fi
        lists_updated=1
        "${sudo_[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
    done
    find "$work" -mindepth 1 -maxdepth 1 -type d -name "$name-*" | head -n1
}

configure_and_install() {
    local source="$1" build="$2"
    shift 2
    cmake -S "$source" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_TOOLCHAIN_FILE="$DULO_ROOT/cmake/mingw-w64-x86_64.cmake" \
        -DDULO_WINDOWS_PREFIX="$stage" -DCMAKE_INSTALL_PREFIX="$stage" \
        -DBUILD_SHARED_LIBS=OFF "$@" >"$build.log" 2>&1 ||
        { cat "$build.log" >&2; exit 1; }
    cmake --build "$build" --parallel "$jobs" >>"$build.log" 2>&1 ||
        { cat "$build.log" >&2; exit 1; }
    cmake --install "$build" >>"$build.log" 2>&1 || { cat "$build.log" >&2; exit 1; }
}

echo "  expat $expat_version"
expat_source="$(fetch_source expat "$expat_version")"
# Debian's security fixes test "#if XML_DTD == 1", which the configure script's definition
# passes and the empty one of the CMake template does not.
sed -i 's/^#cmakedefine XML_DTD$/#cmakedefine XML_DTD 1/' "$expat_source/expat/expat_config.h.cmake"
configure_and_install "$expat_source/expat" "$work/expat-build" \
    -DEXPAT_SHARED_LIBS=OFF -DEXPAT_BUILD_TOOLS=OFF -DEXPAT_BUILD_EXAMPLES=OFF \
    -DEXPAT_BUILD_TESTS=OFF -DEXPAT_BUILD_DOCS=OFF -DEXPAT_BUILD_FUZZERS=OFF

echo "  libxlsxwriter $xlsxwriter_version"
xlsxwriter_source="$(fetch_source libxlsxwriter "$xlsxwriter_version")"
configure_and_install "$xlsxwriter_source" "$work/xlsxwriter-build" \
    -DUSE_SYSTEM_MINIZIP=OFF -DUSE_OPENSSL_MD5=OFF -DBUILD_TESTS=OFF -DBUILD_EXAMPLES=OFF

# The spreadsheet writer reads the file back with minizip's unzip, which libxlsxwriter does not
# build: the same minizip, whole, as a library of its own with its headers where Debian puts
# them (minizip/unzip.h).
minizip="$xlsxwriter_source/third_party/minizip"
mkdir -p "$stage/include/minizip" "$work/minizip"
for part in ioapi zip unzip; do
    "$triple-gcc-posix" -O2 -c -I"$stage/include" -I/usr/$triple/include \
        "$minizip/$part.c" -o "$work/minizip/$part.o"
    cp "$minizip/$part.h" "$stage/include/minizip/"
done
cp "$minizip/crypt.h" "$stage/include/minizip/"
"$triple-ar" rcs "$stage/lib/libminizip.a" "$work/minizip"/*.o

# Static libraries: what they need comes after them on the link line.
mkdir -p "$stage/lib/pkgconfig"
cat >"$stage/lib/pkgconfig/xlsxwriter.pc" <<EOF
prefix=$prefix
includedir=\${prefix}/include
libdir=\${prefix}/lib
Name: xlsxwriter
Description: libxlsxwriter for Windows, with its own minizip and MD5
Version: ${xlsxwriter_version%%-*}
Cflags: -I\${includedir}
Libs: -L\${libdir} -lxlsxwriter -lz
EOF
cat >"$stage/lib/pkgconfig/minizip.pc" <<EOF
prefix=$prefix
includedir=\${prefix}/include
libdir=\${prefix}/lib
Name: minizip
Description: the minizip of libxlsxwriter, for Windows
Version: 1.2
Cflags: -I\${includedir} -I\${includedir}/minizip
Libs: -L\${libdir} -lminizip -lz
EOF

# libdime, whose own build is made for Linux: its sources compiled one by one into a static
# library, linked into dulo.exe; what uses it reads its headers with DIME_NOT_DLL.
echo "  libdime $dime_version"
dime_source="$(fetch_source dime "$dime_version")"
mkdir -p "$work/dime" "$stage/include"
printf '#define %s 1\n' HAVE_ISINF HAVE_ISNAN HAVE_FINITE >"$work/dime/config.h"
(cd "$dime_source/src" && find . -name '*.cpp' -printf '%P\n') |
    xargs -P "$jobs" -I{} sh -c 'exec "$0" -O2 -w -DHAVE_CONFIG_H -DDIME_NOT_DLL -I"$1" \
        -I"$2/include" -c "$2/src/$3" -o "$1/$(echo "$3" | tr / _).o"' \
        "$triple-g++-posix" "$work/dime" "$dime_source" {}
"$triple-ar" rcs "$stage/lib/libdime.a" "$work/dime"/*.o
(cd "$dime_source/include" && find dime -name '*.h' -exec cp --parents {} "$stage/include/" \;)
cat >"$stage/lib/pkgconfig/dime.pc" <<EOF
prefix=$prefix
includedir=\${prefix}/include
libdir=\${prefix}/lib
Name: dime
Description: libdime for Windows, static
Version: ${dime_version%%-*}
Cflags: -I\${includedir} -DDIME_NOT_DLL
Libs: -L\${libdir} -ldime
EOF

echo "  GoogleTest $(package_version googletest)"
configure_and_install /usr/src/googletest "$work/googletest-build" -DINSTALL_GTEST=ON \
    -DBUILD_GMOCK=ON

echo "  CLI11 $(package_version libcli11-dev)"
mkdir -p "$stage/include" "$stage/share/cmake"
cp -r /usr/include/CLI "$stage/include/"
cp -r /usr/share/cmake/CLI11 "$stage/share/cmake/"

printf '%s\n' "${versions[@]}" >"$stage/versions.txt"
# The folder appears whole or not at all; a run beside this one may have made it first.
if ! mv -T "$stage" "$prefix" 2>/dev/null && [ ! -f "$prefix/versions.txt" ]; then
    echo "cannot move the libraries to $prefix" >&2
    exit 1
fi
echo "$prefix"
