#!/usr/bin/env bash
# Builds the Debian package of Dulo Estimator from a release build of the programs alone:
#   scripts/package.sh [BUILD_DIR]        (BUILD_DIR: build-package without it)
# and prints the path of the package, BUILD_DIR/dulo-estimator_VERSION_ARCH.deb. Install it with
#   sudo apt install ./build-package/dulo-estimator_*.deb
set -euo pipefail
source "$(dirname "$0")/common.sh"

dir="${1:-$DULO_ROOT/build-package}"
# What building needs, and dpkg-shlibdeps (dpkg-dev) and file, with which cpack works out the
# package's dependencies.
dulo_install_missing dpkg-dev file

# Installed under /usr, so that the programs' modules are in the multiarch folder they look in;
# with Debian's hardening (the C library's checked calls, relocations read-only from the start).
cppflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get CPPFLAGS)"
ldflags="$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get LDFLAGS)"
dulo_build "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
    -DDULO_BUILD_TESTS=OFF -DDULO_BUILD_BENCHMARKS=OFF -DDULO_SANITIZE=OFF \
    "-DCMAKE_CXX_FLAGS=$cppflags" "-DCMAKE_EXE_LINKER_FLAGS=$ldflags" \
    "-DCMAKE_SHARED_LINKER_FLAGS=$ldflags" "-DCMAKE_MODULE_LINKER_FLAGS=$ldflags"

rm -f "$dir"/dulo-estimator_*.deb
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
if ! (cd "$dir" && cpack -G DEB) >"$log" 2>&1; then
    cat "$log" >&2
    echo "cpack could not make the package." >&2
    exit 1
fi
ls "$dir"/dulo-estimator_*.deb
