#!/usr/bin/env bash
# Velun's one entry point for people and CI.
#   ./build.sh run [FILE]   install what is missing, build, start the editor (with FILE)
#   ./build.sh test         the same set-up, then build with sanitizers and run every test
#   ./build.sh package      the same set-up, then build a release .deb and check it with lintian
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
JOBS=$(nproc 2>/dev/null || echo 2)

# Everything the build and the tests need, from Debian.
PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev
    qt6-base-dev qt6-base-dev-tools qt6-qpa-plugins qt6-svg-dev libgl-dev
    libgtest-dev libgmock-dev libbenchmark-dev libboost-graph-dev liblemon-dev libigraph-dev
    xvfb xauth xdotool x11-utils fonts-dejavu-core
    shared-mime-info desktop-file-utils
    graphviz libgraphviz-dev pkgconf python3-networkx ccache
    qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools appstream dpkg-dev lintian man-db
)

usage() {
    sed -n '2,5p' "$0" | sed 's/^# \{0,1\}//'
}

install_missing() {
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        if [ "$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null)" != installed ]; then
            missing+=("$p")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "build.sh: installing ${missing[*]}"
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends \
        "${missing[@]}"
}

configure() { # build-dir, cmake arguments...
    local dir=$1
    shift
    local launcher=()
    # Rebuilds share compiled objects when ccache happens to be installed.
    command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    cmake -S "$ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@"
}

configure_and_build() { # build-dir, cmake arguments...
    configure "$@"
    cmake --build "$1" -j "$JOBS"
}

RELEASE_ARGS=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELUN_TESTS=OFF -DVELUN_BENCH=OFF
    -DVELUN_FUZZ=OFF)

run() {
    local dir="$ROOT/build/release"
    configure_and_build "$dir" "${RELEASE_ARGS[@]}"
    local editor="$dir/app/velun"
    if [ ! -x "$editor" ]; then
        echo "build.sh: the editor is not part of this build yet; only the command-line" >&2
        echo "tool is: $dir/cli/velun-cli" >&2
        exit 1
    fi
    exec "$editor" "$@"
}

test_all() {
    local dir="$ROOT/build/test"
    configure_and_build "$dir" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_COMPILER=clang++ \
        -DVELUN_SANITIZE=ON -DVELUN_BENCH=ON -DVELUN_FUZZ=ON
    # velun-cli as it ships, without sanitizers, for the test that limits its address space.
    configure "$ROOT/build/release" "${RELEASE_ARGS[@]}"
    cmake --build "$ROOT/build/release" -j "$JOBS" --target velun-cli
    export VELUN_PLAIN_CLI="$ROOT/build/release/cli/velun-cli"
    export QT_QPA_PLATFORM=offscreen
    export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:strict_string_checks=1}
    export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
    ctest --test-dir "$dir" --output-on-failure -j "$JOBS"
}

package() {
    local dir="$ROOT/build/package"
    configure_and_build "$dir" -DCMAKE_BUILD_TYPE=Release -DVELUN_TESTS=OFF \
        -DVELUN_BENCH=OFF -DVELUN_FUZZ=OFF
    (cd "$dir" && cpack -G DEB)
    local deb
    deb=$(ls -t "$dir"/velun_*.deb | head -n 1)
    lintian --fail-on error --suppress-tags bad-distribution-in-changes-file "$deb"
    cp "$deb" "$ROOT/"
    echo "build.sh: $(basename "$deb") is ready; install it with"
    echo "    sudo apt-get install ./$(basename "$deb")"
}

command=${1:-}
[ $# -gt 0 ] && shift
case "$command" in
run)
    install_missing
    run "$@"
    ;;
test)
    install_missing
    test_all
    ;;
package)
    install_missing
    package
    ;;
-h | --help | help)
    usage
    ;;
*)
    usage >&2
    exit 2
    ;;
esac
