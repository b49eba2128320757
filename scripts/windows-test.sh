#!/usr/bin/env bash
# The core, dulo and their tests built for 64-bit Windows with MinGW-w64 and run under Wine:
#   scripts/windows-test.sh LINUX_DULO
# Builds build-windows (a release build: without debug information the static programs link in
# a fraction of the time) on the libraries of scripts/windows-deps.sh, which are built once into
# the cache; runs the core's, the DXF reader's and the command line's tests there, on drawings
# that python3-ezdxf writes on this side beforehand; then exports both examples from a folder
# whose name has non-ASCII letters and blanks, as JSON and as CSV, to standard output and to a
# file, takes the basement off a drawing there (its table, its JSON and the new project), and
# compares every byte with what LINUX_DULO writes. Both run in UTC. DULO_WINDOWS_BUILD names
# another folder to build in.
set -euo pipefail
source "$(dirname "$0")/common.sh"

linux_dulo="${1:?usage: scripts/windows-test.sh LINUX_DULO}"
build="${DULO_WINDOWS_BUILD:-$DULO_ROOT/build-windows}"
jobs="$(dulo_jobs)"

# One run at a time in a build folder: a second run would link dulo.exe anew while the first's
# command line tests start it, and their children would fail to start (bad EXE format, file
# not found) as if dulo had exited with -1; it would also write the drawings and the Wine prefix
# from under the first. A second run waits here until the first is done. The lock is the
# folder's own (flock, from util-linux) and is let go when this run and what it started end.
mkdir -p "$build"
exec {build_lock}>"$build/.windows-test.lock"
if ! flock --nonblock "$build_lock"; then
    echo "Waiting for the other run in $build to finish"
    flock "$build_lock"
fi

prefix="$("$DULO_ROOT/scripts/windows-deps.sh" | tail -n1)"

cmake -S "$DULO_ROOT" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$DULO_ROOT/cmake/mingw-w64-x86_64.cmake" \
    -DDULO_WINDOWS_PREFIX="$prefix" -DDULO_BUILD_GUI=OFF -DDULO_BUILD_BENCHMARKS=OFF \
    -DDULO_WITH_DXF=ON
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

# The drawings of the DXF tests, which python writes here and Wine has no python for: the
# system's python, where Debian's python3-ezdxf is.
drawings="$build/dxf-drawings"
rm -rf "$drawings"
mkdir -p "$drawings"
python=/usr/bin/python3
[ -x "$python" ] || python=python3
"$python" "$DULO_ROOT/tests/dxf/make_drawings.py" "$drawings"
export DULO_DXF_DRAWINGS="$drawings"

echo "== The Windows core, DXF reader and command line tests, under Wine"
# Wine takes the Windows time zone from TZ when a program starts, and a program it starts keeps
# its parent's: the command line tests run dulo in the examples' zone.
TZ=America/Chicago ctest --test-dir "$build" --output-on-failure --parallel "$jobs" \
    -R '^(model|files|report|export|takeoff|dxf|cli)_tests$'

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

echo "== The basement taken off its drawing on Windows, byte for byte as on Linux"
plan="Keller Müller (Prüfung).dxf"
# Run from the folder, by the name of the drawing alone.
linux_dulo_path="$(realpath "$(command -v "$linux_dulo")")"
cp "$drawings/basement-R2018-ft-lines.dxf" "$jobs_folder/$plan"
compare() {
    if cmp -s "$jobs_folder/$1" "$jobs_folder/$2"; then
        echo "  $2: the same bytes"
    else
        echo "  $2 differs from Linux's:" >&2
        cmp "$jobs_folder/$1" "$jobs_folder/$2" >&2 || true
        failed=1
    fi
}
for format in table json; do
    (cd "$jobs_folder" &&
        TZ=UTC "$linux_dulo_path" takeoff "$plan" --layer WALLS --format "$format" \
            >"linux takeoff.$format")
    (cd "$jobs_folder" &&
        TZ=UTC wine "$build/src/cli/dulo.exe" takeoff "$plan" --layer WALLS --format "$format" \
            >"windows takeoff.$format")
    compare "linux takeoff.$format" "windows takeoff.$format"
done
# By the whole name, on both sides the same, as the project may keep it.
TZ=UTC "$linux_dulo" takeoff "$jobs_folder/$plan" --layer WALLS \
    -o "$jobs_folder/linux neu (ä).dulo" >/dev/null
TZ=UTC wine "$build/src/cli/dulo.exe" takeoff "$jobs_folder/$plan" --layer WALLS \
    -o "$jobs_folder/Windows neu (ä).dulo" >/dev/null
# The project's date is the second it was made, which the two runs need not share: it is
# compared as UTC in the same form, and every other byte as it is.
in_utc='[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}\+0000'
for side in "linux" "Windows"; do
    sed -E "s#<ProjectDate>$in_utc</ProjectDate>#<ProjectDate>UTC</ProjectDate>#" \
        "$jobs_folder/$side neu (ä).dulo" >"$jobs_folder/$side neu (ä), ohne Datum.dulo"
done
compare "linux neu (ä), ohne Datum.dulo" "Windows neu (ä), ohne Datum.dulo"
if ! grep -q '<ProjectDate>UTC</ProjectDate>' "$jobs_folder/Windows neu (ä), ohne Datum.dulo"; then
    echo "  Windows neu (ä).dulo: its date is not in UTC" >&2
    failed=1
fi
wineserver --wait
if [ "$failed" -ne 0 ]; then
    exit 1
fi
echo "The Windows build passed its tests, exports the examples and takes off the basement as" \
    "Linux does"
