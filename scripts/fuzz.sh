#!/usr/bin/env bash
# Builds the fuzz targets with clang in build-fuzz and runs each of them for a while from its
# seed corpus in fuzz/corpus: the three file readers, the whole pipeline of the command line
# (which starts from the project reader's seeds) and the DXF reader (with DXF tokens of its own). 20 seconds a target, or DULO_FUZZ_SECONDS;
# `--long` gives each ten minutes. Any crash, leak, timeout or sanitizer report fails the run;
# the input that caused it is kept in build-fuzz/artifacts.
set -euo pipefail
source "$(dirname "$0")/common.sh"

build="$DULO_ROOT/build-fuzz"
seconds="${DULO_FUZZ_SECONDS:-20}"
if [ "${1:-}" = "--long" ]; then
    seconds=600
elif [ $# -gt 0 ]; then
    echo "usage: scripts/fuzz.sh [--long]" >&2
    exit 2
fi
targets=(project_reader price_list_reader template_reader pipeline dxf_reader)

seeds_of() {
    case "$1" in
    pipeline) echo project_reader ;;
    *) echo "$1" ;;
    esac
}

# The tokens of the files a target reads.
dict_of() {
    case "$1" in
    dxf_reader) echo dxf.dict ;;
    *) echo files.dict ;;
    esac
}

cmake -S "$DULO_ROOT" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DDULO_FUZZ=ON -DDULO_SANITIZE=OFF \
    -DDULO_BUILD_TESTS=OFF -DDULO_BUILD_BENCHMARKS=OFF -DDULO_BUILD_GUI=OFF >/dev/null
cmake --build "$build" --parallel "$(dulo_jobs)" --target "${targets[@]/%/_fuzz}"

mkdir -p "$build/artifacts"
for target in "${targets[@]}"; do
    echo "== Fuzzing ${target} for ${seconds} s"
    # New inputs go to a scratch corpus; the checked-in seeds are only read.
    scratch="$build/corpus/$target"
    mkdir -p "$scratch"
    ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1:allocator_may_return_null=1 \
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$build/fuzz/${target}_fuzz" \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -dict="$DULO_ROOT/fuzz/$(dict_of "$target")" \
        -artifact_prefix="$build/artifacts/${target}-" \
        "$scratch" "$DULO_ROOT/fuzz/corpus/$(seeds_of "$target")"
done
echo "== Fuzzing found nothing"
