# Shared by ./run and ./test: the Debian packages the project needs, installed when missing.
# shellcheck shell=bash

DULO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

# What building and running the desktop program, dulo and the PDF helper need (./run installs
# these alone).
DULO_PACKAGES=(
    g++ cmake ninja-build pkg-config
    libexpat1-dev libcli11-dev libqpdf-dev libxlsxwriter-dev libminizip-dev
    qt6-base-dev qt6-svg-dev qt6-webengine-dev qt6-pdf-dev libgl-dev
    qt6-image-formats-plugins
    libdime-dev
    liborcus-dev
)

# What only the tests, benchmarks and checks need, besides those (./test installs both lists): the
# test frameworks, the programs that read back what the tests write (openpyxl, ezdxf, odf,
# poppler-utils, Chromium), the compilers of the sanitizer, fuzz and Windows builds, Wine, the
# display of the start-up benchmark, the desktop entry's and the package's checkers.
DULO_TEST_PACKAGES=(
    libgtest-dev libgmock-dev libbenchmark-dev
    python3-openpyxl python3-ezdxf python3-odf python3-reportlab
    qt6-tools-dev qt6-tools-dev-tools
    clang clang-format libclang-rt-14-dev
    g++-mingw-w64-x86-64-posix
    locales poppler-utils xvfb xauth chromium
    desktop-file-utils shared-mime-info
    libz-mingw-w64-dev wine wine64 lintian dpkg-dev file
)

dulo_install_missing() {
    local missing=()
    local package
    for package in "${DULO_PACKAGES[@]}" "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}"
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# True when every package given is installed.
dulo_installed() {
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || return 1
    done
}

# The jobs of a build: DULO_JOBS, or one per processor.
dulo_jobs() {
    if [ -n "${DULO_JOBS:-}" ]; then
        echo "$DULO_JOBS"
        return 0
    fi
    nproc 2>/dev/null || echo 2
}

# dulo_build DIR [cmake options...]
dulo_build() {
    local dir="$1"
    shift
    cmake -S "$DULO_ROOT" -B "$dir" -G Ninja "$@"
    cmake --build "$dir" --parallel "$(dulo_jobs)"
}

# The German locale, for the tests that prove numbers in files and reports ignore it.
dulo_ensure_german_locale() {
    if locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
        return 0
    fi
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    if [ -f /etc/locale.gen ] && grep -q '^# *de_DE.UTF-8 UTF-8' /etc/locale.gen; then
        "${sudo[@]}" sed -i 's/^# *de_DE.UTF-8 UTF-8/de_DE.UTF-8 UTF-8/' /etc/locale.gen
    elif ! grep -q '^de_DE.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
        echo 'de_DE.UTF-8 UTF-8' | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo[@]}" locale-gen >/dev/null
}
