#!/usr/bin/env bash
# Installs what the tests need where it is missing, then builds and runs every workflow on
# every core the machine has. Where it cannot install (not root, no sudo, no apt-get), it
# prints the line to run and stops before building anything.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(cmake make g++ clang libgtest-dev libclang-rt-14-dev valgrind groff-base mandoc lintian qemu-user)
workflows=(release clang sanitize fuzz)
# Every other architecture of cmake/architectures.txt is cross-built with Debian's cross
# compiler for it and tested under qemu-user, where the programs load the target's C and C++
# libraries (and the sanitizers', in a sanitized build): for "multiarch", those that Debian
# installs for another architecture once that architecture is added; for "cross", the cross
# compiler's own copies, which come with it.
foreign_architectures=()
cross_builds=()
while read -r architecture triple _ _ libraries sanitizers; do
    [[ $architecture =~ ^[a-z0-9]+$ && $libraries != native ]] || continue
    packages+=("g++-$triple")
    cross_builds+=("$architecture:cross:")
    [ "$sanitizers" != - ] && cross_builds+=("$architecture:cross-sanitize:$sanitizers")
    if [ "$libraries" = multiarch ]; then
        foreign_architectures+=("$architecture")
        packages+=("libc6:$architecture" "libstdc++6:$architecture")
        [[ $sanitizers == *address* ]] && packages+=("libasan8:$architecture")
        [[ $sanitizers == *undefined* ]] && packages+=("libubsan1:$architecture")
    fi
done <cmake/architectures.txt

missing_architectures=()
missing_packages=()
# Each grep reads all it is given: with -q it may stop at its first match, and pipefail would
# take the writer's broken pipe for a failure.
if command -v dpkg >/dev/null; then
    for architecture in "${foreign_architectures[@]}"; do
        dpkg --print-foreign-architectures | grep -x "$architecture" >/dev/null ||
            missing_architectures+=("$architecture")
    done
    for package in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep "install ok installed" >/dev/null ||
            missing_packages+=("$package")
    done
else
    missing_architectures=("${foreign_architectures[@]}")
    missing_packages=("${packages[@]}")
fi

install_line() {
    local line=""
    for architecture in "${missing_architectures[@]}"; do
        line+="dpkg --add-architecture $architecture && "
    done
    printf '%sapt-get update && apt-get install --no-install-recommends %s\n' "$line" \
        "${missing_packages[*]}"
}

if ((${#missing_architectures[@]} + ${#missing_packages[@]} > 0)); then
    as_root=()
    can_install=true
    if (($(id -u) != 0)); then
        if command -v sudo >/dev/null; then as_root=(sudo); else can_install=false; fi
    fi
    command -v apt-get >/dev/null || can_install=false
    if ! $can_install; then
        echo "run_all.sh: missing ${missing_architectures[*]:+architectures ${missing_architectures[*]}, }packages ${missing_packages[*]}" >&2
        echo "run_all.sh: install them as root, then run this again:" >&2
        install_line >&2
        exit 1
    fi
    echo "installing: ${missing_packages[*]}"
    for architecture in "${missing_architectures[@]}"; do
        "${as_root[@]}" dpkg --add-architecture "$architecture"
    done
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -q --no-install-recommends "${missing_packages[@]}" </dev/null
fi

# The presets set no number of jobs; these give each build and each test run every core.
cores=$(nproc)
export CMAKE_BUILD_PARALLEL_LEVEL="$cores" CTEST_PARALLEL_LEVEL="$cores"
for workflow in "${workflows[@]}"; do
    cmake --workflow --preset "$workflow"
done
for build in "${cross_builds[@]}"; do
    IFS=: read -r architecture preset sanitizers <<<"$build"
    ARCHITECTURE=$architecture SANITIZERS=$sanitizers cmake --workflow --preset "$preset"
done
