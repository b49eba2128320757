# Shared by ./run and ./test: the Debian packages the project needs, installed when missing.
# shellcheck shell=bash

DULO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

DULO_PACKAGES=(
    g++ cmake ninja-build pkg-config
    libgtest-dev libgmock-dev libbenchmark-dev
    libexpat1-dev libcli11-dev libqpdf-dev libxlsxwriter-dev libminizip-dev python3-openpyxl
    qt6-base-dev qt6-svg-dev qt6-webengine-dev qt6-pdf-dev qt6-tools-dev qt6-tools-dev-tools libgl-dev
    clang clang-format libclang-rt-14-dev
    g++-mingw-w64-x86-64-posix
    locales poppler-utils xvfb xauth chromium
    desktop-file-utils shared-mime-info
    libdime-dev python3-ezdxf
    liborcus-dev python3-odf
    libz-mingw-w64-dev wine wine64 lintian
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

dulo_jobs() {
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
