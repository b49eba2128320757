#!/usr/bin/env bash
# The core, dulo and their tests built for 64-bit Windows with MinGW-w64 and run under Wine:
#   scripts/windows-test.sh LINUX_DULO
# Builds build-windows (a release build: without debug information the static programs link in
# a fraction of the time) on the libraries of scripts/windows-deps.sh, which are built once into
# the cache; runs the core's and the command line's tests there; then exports both examples from
# a folder whose name has non-ASCII letters and blanks, as JSON and as CSV, to standard output
# and to a file, and compares every byte with what LINUX_DULO writes. Both run in UTC.
set -euo pipefail
source "$(dirname "$0")/common.sh"

linux_dulo="${1:?usage: scripts/windows-test.sh LINUX_DULO}"
build="$DULO_ROOT/build-windows"
jobs="$(dulo_jobs)"

prefix="$("$DULO_ROOT/scripts/windows-deps.sh" | tail -n1)"

cmake -S "$DULO_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$DULO_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DDULO_WINDOWS_PREFIX="$prefix" -DDULO_BUILD_GUI=OFF -DDULO_BUILD_BENCHMARKS=OFF
cmake --build "$build" --parallel "$jobs"

# A Wine of our own, made once beside the build; no offer to download Mono or Gecko, and
# nothing of Wine's own chatter in the tests' output.
export WINEPREFIX="$build/wine"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG=-all
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Making the Wine prefix $WINEPREFIX"
    wineboot --init >/dev/null 2>&1
    wineserver --wait
fi

echo "== The Windows core and command line tests, under Wine"
# Wine takes the Windows time zone from TZ when a program starts, and a program it starts keeps
# its parent's: the command line tests run dulo in the examples' zone.
TZ=America/Chicago ctest --test-dir "$build" --output-on-failure --parallel "$jobs" \
    -R '^(model|files|report|export|takeoff|cli)_tests$'

echo "== The examples exported on Windows, byte for byte as on Linux"
jobs_folder="$build/Büro Müller – Aufträge 2025"
rm -rf "$jobs_folder"
mkdir -p "$jobs_folder"
failed=0
for example in "$DULO_ROOT"/examples/*.dulo; do
    name="$(basename "$example" .dulo)"
    cp "$example" "$jobs_folder/Projekt $name (Prüfung).dulo"
    for format in json csv; do
        expected="$jobs_folder/linux $name.$format"
        TZ=UTC "$linux_dulo" export "$example" --format "$format" -o "$expected"
        # Standard output, and a file whose name has the same letters.
        (cd "$jobs_folder" &&
            TZ=UTC wine "$build/src/cli/dulo.exe" export "Projekt $name (Prüfung).dulo" \
                --format "$format" -o - >"windows $name.$format")
        TZ=UTC wine "$build/src/cli/dulo.exe" export "$jobs_folder/Projekt $name (Prüfung).dulo" \
            --format "$format" -o "$jobs_folder/Windows-Ausgabe $name (ä).$format"
        for written in "windows $name.$format" "Windows-Ausgabe $name (ä).$format"; do
            if cmp -s "$expected" "$jobs_folder/$written"; then
                echo "  $written: the same bytes"
            else
                echo "  $written differs from the Linux export:" >&2
                cmp "$expected" "$jobs_folder/$written" >&2 || true
                failed=1
            fi
        done
    done
done
wineserver --wait
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "The Windows build passed its tests and exports the examples as Linux does"
