#!/usr/bin/env bash
# Set-up, build, tests and demo of Velmora on Debian 12.
#   ./run.sh deps   install the Debian packages the build, tests and demo need
#   ./run.sh build  configure and build into build/ (Ninja, ccache)
#   ./run.sh test   deps + build + every test
#   ./run.sh demo   deps + build + the demo
#   ./run.sh format format every C++ source with .clang-format
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
BUILD="$ROOT/build"

PACKAGES=(
    build-essential cmake ninja-build ccache pkg-config git
    qt6-base-dev qt6-base-dev-tools qt6-httpserver-dev libqt6sql6-sqlite libqt6sql6-ibase libqt6sql6-odbc
    qt6-websockets-dev qt6-qpa-plugins libgl-dev libxkbcommon-dev libvulkan-dev
    libsqlitecpp-dev libsqlite3-dev sqlite3 libsimpleini-dev libicu-dev libsodium-dev zlib1g-dev
    libzxing-dev libzint-dev qt6-multimedia-dev
    firebird3.0-server-core firebird3.0-utils firebird-dev
    tdsodbc unixodbc-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    curl procps clang-format
    fonts-dejavu-core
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

demo() {
    exec "$ROOT/tools/demo.sh" "$BUILD"
}

case "${1:-}" in
    deps) deps ;;
    build) build ;;
    test) deps; build; run_tests ;;
    demo) deps; build; demo ;;
    format) "$ROOT/tools/format.sh" ;;
    *) echo "usage: $0 {deps|build|test|demo|format}" >&2; exit 2 ;;
esac
