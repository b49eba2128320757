#!/usr/bin/env bash
# The Debian package, unpacked into a scratch root and run from there as a user would run it
# once installed: what it holds, what it depends on, what lintian says of it, and the desktop
# program, dulo and the PDF helper finding their modules and helper in that root alone.
#   package_test.sh PACKAGE.deb BUILD_DIR EXAMPLES_DIR
# BUILD_DIR is the build the package was made from; every module it built must be in the
# package. Exits 77 (skipped) when there is no package or no dpkg-deb.
set -euo pipefail

deb="$1"
build="$2"
examples="$3"

if ! command -v dpkg-deb >/dev/null; then
    echo "dpkg-deb not found: the package is not checked"
    exit 77
fi
if [ ! -f "$deb" ]; then
    echo "no package at $deb: scripts/package.sh makes it"
    exit 77
fi

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
root="$scratch/root with blanks"
dpkg-deb -x "$deb" "$root"
multiarch="$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)"
modules="usr/lib/$multiarch/dulo"

echo "== What the package holds"
for file in \
    usr/bin/dulo \
    usr/bin/dulo-estimator \
    usr/libexec/dulo/dulo-pdf \
    "$modules/dulo-xlsx.so" \
    "$modules/libdulo_report_output.so" \
    usr/share/applications/dulo-estimator.desktop \
    usr/share/mime/packages/dulo-estimator.xml \
    usr/share/icons/hicolor/scalable/apps/dulo-estimator.svg \
    usr/share/icons/hicolor/scalable/mimetypes/application-x-dulo-project.svg \
    usr/share/man/man1/dulo.1.gz \
    usr/share/man/man1/dulo-estimator.1.gz \
    usr/share/bash-completion/completions/dulo \
    usr/share/doc/dulo-estimator/copyright \
    usr/share/doc/dulo-estimator/changelog.gz; do
    [ -f "$root/$file" ] || fail "the package has no $file"
done
for size in 16 22 24 32 48 64 128 256; do
    for icon in apps/dulo-estimator mimetypes/application-x-dulo-project; do
        png="$root/usr/share/icons/hicolor/${size}x${size}/$icon.png"
        if [ ! -f "$png" ]; then
            fail "the package has no ${size}x${size} $icon.png"
        elif ! file -b "$png" | grep -q "PNG image data, $size x $size,"; then
            fail "${size}x${size}/$icon.png is $(file -b "$png")"
        fi
    done
done
# Each module the build made (a new one included) is installed where the programs look.
while IFS= read -r -d '' built; do
    [ -f "$root/$modules/$(basename "$built")" ] ||
        fail "the module $(basename "$built") is built but not in the package ($modules)"
done < <(find "$build/src" -name '*.so' -type f -print0)
# Nothing is installed under the build or the source folders' names.
if dpkg-deb -c "$deb" | grep -E -q '/(work|tmp|build[^/]*)/'; then
    fail "the package holds files under a build path"
fi

echo "== Its dependencies, worked out from the programs"
depends="$(dpkg-deb -f "$deb" Depends)"
echo "Depends: $depends"
for needed in libc6 libstdc++6 libexpat1 libqt6widgets6 libqt6webenginecore6 libqt6pdf6 \
    libqpdf libxlsxwriter qt6-qpa-plugins; do
    grep -q "$needed" <<<"$depends" || fail "Depends names no $needed"
done
[ "$(dpkg-deb -f "$deb" Package)" = dulo-estimator ] || fail "the package is not named dulo-estimator"
case "$(basename "$deb")" in
    dulo-estimator_"$(dpkg-deb -f "$deb" Version)"_"$(dpkg-deb -f "$deb" Architecture)".deb) ;;
    *) fail "the file name $(basename "$deb") is not dulo-estimator_VERSION_ARCH.deb" ;;
esac

if command -v lintian >/dev/null; then
    echo "== lintian"
    # Root may run lintian; it says so as a warning of its own.
    report="$(lintian --allow-root --tag-display-limit 0 "$deb" 2>&1 || true)"
    echo "$report"
    if grep -q '^E: ' <<<"$report"; then
        fail "lintian reports errors"
    fi
fi

echo "== The programs, run from the scratch root"
export HOME="$scratch/home"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share"
export XDG_CACHE_HOME="$HOME/.cache" XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
export QT_QPA_PLATFORM=offscreen TZ=UTC
work="$scratch/work"
mkdir -p "$work"
dulo="$root/usr/bin/dulo"
example="$examples/maple-street-basement.dulo"

version="$("$dulo" --version)" || fail "dulo --version failed"
grep -Eq '^dulo [0-9]+\.[0-9]+\.[0-9]+$' <<<"$version" || fail "dulo --version says '$version'"
[ "$version" = "dulo $(dpkg-deb -f "$deb" Version)" ] || fail "dulo says '$version', the package is $(dpkg-deb -f "$deb" Version)"

if "$dulo" export "$example" -o "$work/basement.json"; then
    python3 -c 'import json, sys; d = json.load(open(sys.argv[1])); assert d["worksheets"]' \
        "$work/basement.json" || fail "dulo export wrote no project's JSON"
else
    fail "dulo export failed"
fi
if "$dulo" export "$example" --format xlsx -o "$work/basement.xlsx"; then
    [ "$(head -c 2 "$work/basement.xlsx")" = PK ] || fail "dulo export --format xlsx wrote no workbook"
else
    fail "dulo export --format xlsx failed (the module of the package)"
fi
if "$dulo" report "$example" --pages wall,summary -o "$work/basement.pdf"; then
    [ "$(head -c 5 "$work/basement.pdf")" = "%PDF-" ] || fail "dulo report wrote no PDF"
    if command -v pdfinfo >/dev/null; then
        pages="$(pdfinfo "$work/basement.pdf" | sed -n 's/^Pages: *//p')"
        [ "${pages:-0}" -ge 2 ] || fail "the report has ${pages:-no} pages"
    fi
else
    fail "dulo report -o failed (the helper of the package)"
fi

# The desktop program comes up, loads its printing module as its first print would, and says
# which file that was: the one of this root.
app="$root/usr/bin/dulo-estimator"
if loaded="$(timeout 120 "$app" --check-install 2>"$work/app.err")"; then
    expected="printing module: $root/$modules/libdulo_report_output.so"
    [ "$loaded" = "$expected" ] || fail "dulo-estimator loaded '$loaded', not '$expected'"
else
    fail "dulo-estimator --check-install failed: $(cat "$work/app.err")"
fi

# Without their helper and modules in the root the programs say so, rather than take those of
# a build or of another installation.
mv "$root/usr/libexec/dulo" "$scratch/helper"
mv "$root/$modules" "$scratch/modules"
if [ -e /usr/libexec/dulo/dulo-pdf ] || [ -e "/$modules" ]; then
    echo "(Dulo Estimator is installed on this system: the runs without the root's parts are left out)"
else
    if "$dulo" report "$example" -o "$work/none.pdf" 2>"$work/report.err"; then
        fail "dulo report made a PDF without the root's helper"
    fi
    if "$dulo" export "$example" --format xlsx -o "$work/none.xlsx" 2>"$work/xlsx.err"; then
        fail "dulo export --format xlsx worked without the root's module"
    fi
    grep -q "not installed" "$work/xlsx.err" || fail "without its module dulo says: $(cat "$work/xlsx.err")"
    if timeout 120 "$app" --check-install >"$work/none.out" 2>"$work/none.err"; then
        fail "dulo-estimator loaded a printing module that is not in the root: $(cat "$work/none.out")"
    fi
    grep -q "printing module is not installed" "$work/none.err" ||
        fail "without its module dulo-estimator says: $(cat "$work/none.err")"
fi
mv "$scratch/helper" "$root/usr/libexec/dulo"
mv "$scratch/modules" "$root/$modules"

echo "== The manual page and the completion know every command and option"
manual="$(zcat "$root/usr/share/man/man1/dulo.1.gz" | sed 's/\\-/-/g')"
commands="$("$dulo" --help | sed -n '/^Subcommands:/,/^$/s/^  \([a-z][a-z-]*\) .*/\1/p')"
[ -n "$commands" ] || fail "dulo --help lists no commands"
for command in $commands; do
    grep -q "^\.B $command\$" <<<"$manual" || fail "dulo(1) does not describe the command $command"
    for option in $("$dulo" "$command" --help | grep -oE -- '(^|[ ,])--[a-z][a-z-]*' | tr -d ' ,' | sort -u); do
        grep -q -- "$option" <<<"$manual" || fail "dulo(1) does not describe $command $option"
    done
done

app_manual="$(zcat "$root/usr/share/man/man1/dulo-estimator.1.gz" | sed 's/\\-/-/g')"
for option in $("$app" --help 2>/dev/null | grep -oE -- '(^|[ ,])--[a-z][a-z-]*' | tr -d ' ,' | sort -u); do
    grep -q -- "$option" <<<"$app_manual" || fail "dulo-estimator(1) does not describe $option"
done

completion="$root/usr/share/bash-completion/completions/dulo"
complete_words() {
    # Completes the words given, the last one being typed, as bash does at a Tab.
    bash -c '
        source "$1"; shift
        COMP_WORDS=("$@"); COMP_CWORD=$(($# - 1)); COMPREPLY=()
        _dulo
        printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' complete "$completion" "$@"
}
check_completion() {
    local expected="$1"
    shift
    local got
    got="$(cd "$scratch/completion" && complete_words "$dulo" "$@")"
    [ "$got" = "$expected" ] || fail "completing '$*' gives '$got', not '$expected'"
}
mkdir "$scratch/completion"
touch "$scratch/completion/"{one.dulo,prices.dp,sheet.xlsx,notes.txt}
check_completion "$(sort <<<"$commands" | tr '\n' ' ')" ""
check_completion "export " ex
check_completion "--format " export one.dulo --fo
check_completion "csv json xlsx " export one.dulo --format ""
check_completion "wall,summary " report one.dulo --pages wall,su
check_completion "one.dulo " report o
check_completion "prices.dp sheet.xlsx " summary one.dulo --price-list ""

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) of the package failed"
    exit 1
fi
echo "The package holds and runs what it should."
