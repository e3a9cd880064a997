#!/usr/bin/env bash
# Set-up, build, tests and demo of Velmora on Debian 12.
#   ./run.sh deps   install the Debian packages the build, tests and demo need
#   ./run.sh build  configure and build into build/ (Ninja, ccache)
#   ./run.sh test   deps + build + every test
#   ./run.sh demo   deps + build + the demo
#   ./run.sh format format every C++ source with .clang-format
#   ./run.sh fuzz [SECONDS]  build the fuzz targets (clang, libFuzzer, ASan, UBSan) into build-fuzz/ and run
#                   each for SECONDS (default 60) from its seed corpus in tests/fuzz/corpus/<target>/
#   ./run.sh sanitize  build everything with ASan and UBSan into build-sanitize/ and run every test
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$ROOT/build"

PACKAGES=(
    build-essential cmake ninja-build ccache lld pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-httpserver-dev libqt6sql6-sqlite libqt6sql6-ibase libqt6sql6-odbc
    qt6-websockets-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev libxkbcommon-dev libvulkan-dev
    libsqlitecpp-dev libsqlite3-dev sqlite3 libsimpleini-dev libicu-dev libsodium-dev zlib1g-dev
    libzxing-dev libzint-dev qt6-multimedia-dev qt6-positioning-dev
    firebird3.0-server-core firebird3.0-utils firebird-dev
    tdsodbc unixodbc-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    curl procps clang-format clang-14 libclang-rt-14-dev
    fonts-dejavu-core poppler-utils
)

as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

deps() {
    local missing=()
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        as_root apt-get update
        as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
    fi
}

build() {
    cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
    cmake --build "$BUILD" --parallel "$(nproc)"
}

run_tests() {
    (cd "$BUILD" && ctest --output-on-failure --parallel "$(nproc)" --timeout 600)
}

# Sanitizer reports end the program, so a finding fails its test; leaks
# inside third-party libraries are suppressed by the file the options name.
# intercept_tls_get_addr=0: gcc 12's sanitizer runtime (like every one up to
# gcc 13 and LLVM 16) takes some thread-local blocks for a glibc layout older
# than 2.25 and reads two words before them, so LeakSanitizer's tracer dies at
# a program's exit now and then ("Tracer caught signal 11"), a test or a
# vlServer child failing with no finding; the runtime's interceptor is what
# is turned off, the leak check itself stays.
sanitizer_env() {
    export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$ROOT/tests/sanitize/lsan-thirdparty.supp:print_suppressions=0"
}

sanitize() {
    local dir="$ROOT/build-sanitize"
    local flags="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    # The instrumentation makes gcc's flow warnings see paths that cannot run (a memcpy from a QByteArray
    # already checked to be long enough); gcc advises against -Werror with sanitizers. They stay warnings
    # here, and errors in the normal build.
    local warnings="-Wno-error=array-bounds -Wno-error=stringop-overflow -Wno-error=maybe-uninitialized"
    sanitizer_env
    # -O1 and line tables only: the reports keep their file and line, the build takes far less time.
    cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -g1" \
        -DCMAKE_CXX_FLAGS="$flags $warnings" -DCMAKE_EXE_LINKER_FLAGS="$flags" -DCMAKE_SHARED_LINKER_FLAGS="$flags"
    nice cmake --build "$dir" --parallel 2
    # UndefinedBehaviorSanitizer's vptr check probes a vtable's memory through
    # a pipe before reading it, so the first check of a type made while the
    # process has no file handle left reports a sound object as having an
    # "invalid vptr" (and its runtime suppressions do not reach that report).
    # The test of vlServer accepting without handles does exactly that; it
    # runs in the normal build.
    (cd "$dir" && nice ctest --output-on-failure --parallel 2 --timeout 1800 -E '^VlServerShortOfHandles\.')
}

fuzz() {
    local seconds="${1:-60}"
    local dir="$ROOT/build-fuzz"
    local flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
    sanitizer_env
    CC=clang-14 CXX=clang++-14 cmake -S "$ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVL_FUZZ=ON \
        -DCMAKE_CXX_FLAGS="$flags" -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined"
    nice cmake --build "$dir" --parallel 2 --target vl_fuzzers
    local work="$dir/runs"
    mkdir -p "$work"
    local failed=0
    for corpus in "$ROOT"/tests/fuzz/corpus/*/; do
        local name
        name="$(basename "$corpus")"
        # New inputs go to a scratch folder, so the committed seeds stay few and small.
        rm -rf "${work:?}/$name"
        mkdir -p "$work/$name/found" "$work/$name/artifacts"
        echo "== $name for ${seconds}s"
        if ! VL_FUZZ_TARGET="$name" nice "$dir/tests/fuzz/vl_fuzz" -max_total_time="$seconds" -timeout=10 \
            -rss_limit_mb=2048 -artifact_prefix="$work/$name/artifacts/" "$work/$name/found" "$corpus" \
            2>"$work/$name/log"; then
            failed=1
            echo "$name found a fault (log: $work/$name/log): $(ls "$work/$name/artifacts")" >&2
        fi
        grep -E "^Done [0-9]+ runs" "$work/$name/log" || true
    done
    return "$failed"
}

demo() {
    exec "$ROOT/tools/demo.sh" "$BUILD"
}

case "${1:-}" in
    deps) deps ;;
    build) build ;;
    test) deps; build; run_tests ;;
    demo) deps; build; demo ;;
    format) "$ROOT/tools/format.sh" ;;
    fuzz) deps; fuzz "${2:-60}" ;;
    sanitize) deps; sanitize ;;
    *) echo "usage: $0 {deps|build|test|demo|format|fuzz [SECONDS]|sanitize}" >&2; exit 2 ;;
esac
