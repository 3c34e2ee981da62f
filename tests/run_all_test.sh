#!/usr/bin/env bash
# Runs run_all.sh with stand-ins on PATH for the package tools, id, sudo and cmake, which log
# each call and install and build nothing, and checks what it calls in each situation: it
# adds just the missing architectures and packages, through sudo where it is not root, and
# where it can neither install nor ask sudo it prints the line to run and builds nothing.
#   run_all_test.sh
set -euo pipefail
script="$(cd "$(dirname "$0")" && pwd)/run_all.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() { echo "$*" >&2; exit 1; }

# Every stand-in appends its name and arguments to the log, a line a call.
stubs=$work/stubs
mkdir "$stubs"
stub() {
    local name=$1 body=$2
    printf '#!%s\necho "%s $*" >>"$RUN_ALL_LOG"\n%s\n' "$BASH" "$name" "$body" >"$stubs/$name"
    chmod +x "$stubs/$name"
}
# dpkg lists as added every architecture but those in $MISSING_ARCHITECTURES; dpkg-query
# has every package installed but those in $MISSING_PACKAGES.
stub dpkg '[ "$1" != --print-foreign-architectures ] ||
    for a in amd64 arm64 armel armhf i386 mips64el mipsel ppc64el riscv64 s390x; do
        [[ " $MISSING_ARCHITECTURES " == *" $a "* ]] || echo "$a"
    done'
stub dpkg-query 'package=${*: -1}; [[ " $MISSING_PACKAGES " == *" $package "* ]] || printf "install ok installed"'
stub apt-get ''
stub cmake ''
stub id 'echo "$USER_ID"'
stub sudo '"$@"'
for tool in dirname env grep nproc; do
    ln -s "$(command -v "$tool")" "$stubs/$tool"
done

# run SITUATION USER_ID SUDO MISSING_ARCHITECTURES MISSING_PACKAGES: runs the script, its
# log in $work/SITUATION.log, its standard error in $work/SITUATION.err, its status in $status.
run() {
    local situation=$1 bin=$work/$1.bin
    mkdir "$bin"
    cp -P "$stubs"/* "$bin"
    [ "$3" = sudo ] || rm "$bin/sudo"
    : >"$work/$situation.log"
    status=0
    env -i PATH="$bin" RUN_ALL_LOG="$work/$situation.log" USER_ID="$2" MISSING_ARCHITECTURES="$4" \
        MISSING_PACKAGES="$5" "$BASH" "$script" >/dev/null 2>"$work/$situation.err" </dev/null || status=$?
}
has() { grep -qxF -- "$2" "$work/$1.log" || fail "$1: no call '$2' in: $(cat "$work/$1.log")"; }
lacks() { ! grep -q -- "$2" "$work/$1.log" || fail "$1: a call matching '$2' in: $(cat "$work/$1.log")"; }
installs=(env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends)

run nothing_missing 0 sudo "" ""
[ "$status" = 0 ] || fail "nothing_missing: exit status $status: $(cat "$work/nothing_missing.err")"
lacks nothing_missing '^apt-get'
lacks nothing_missing '^dpkg --add-architecture'
lacks nothing_missing '^sudo'
has nothing_missing "cmake --workflow --preset release"
has nothing_missing "cmake --workflow --preset cross"

run one_package 0 sudo "" "valgrind"
[ "$status" = 0 ] || fail "one_package: exit status $status"
has one_package "apt-get update -q"
has one_package "apt-get install -y -q --no-install-recommends valgrind"
lacks one_package '^dpkg --add-architecture'
lacks one_package '^sudo'
has one_package "cmake --workflow --preset release"

run one_architecture 0 sudo "armhf" "libc6:armhf libstdc++6:armhf"
[ "$status" = 0 ] || fail "one_architecture: exit status $status"
has one_architecture "dpkg --add-architecture armhf"
[ "$(grep -c '^dpkg --add-architecture' "$work/one_architecture.log")" = 1 ] ||
    fail "one_architecture: other architectures added: $(cat "$work/one_architecture.log")"
has one_architecture "apt-get install -y -q --no-install-recommends libc6:armhf libstdc++6:armhf"

run through_sudo 1000 sudo "" "valgrind"
[ "$status" = 0 ] || fail "through_sudo: exit status $status"
has through_sudo "sudo ${installs[*]} valgrind"
has through_sudo "cmake --workflow --preset release"

run neither_root_nor_sudo 1000 none "" "valgrind"
[ "$status" = 1 ] || fail "neither_root_nor_sudo: exit status $status, not 1"
grep -qF "apt-get install --no-install-recommends valgrind" "$work/neither_root_nor_sudo.err" ||
    fail "neither_root_nor_sudo: no line to run in: $(cat "$work/neither_root_nor_sudo.err")"
lacks neither_root_nor_sudo '^apt-get'
lacks neither_root_nor_sudo '^cmake'
echo "run_all.sh decides as it should in every situation"
