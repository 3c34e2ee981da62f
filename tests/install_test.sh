#!/usr/bin/env bash
# Installs the build into a temporary prefix, runs each installed program on one input, lints
# the installed manual pages, then builds the Debian package and checks it with lintian,
# failing on any warning or error. With --plain-runtime, also checks that no installed program
# loads the C++ runtime library. The programs run under TEST_PROGRAM_WRAPPER, an emulator for a
# cross build, when it is set.
#   install_test.sh BUILD_DIR [--plain-runtime]
set -euo pipefail
build_dir=$1
plain_runtime=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix

fail() { echo "$*" >&2; exit 1; }

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

# Word splitting of the wrapper is wanted: it is a command and its options.
read -r -a wrapper <<<"${TEST_PROGRAM_WRAPPER:-}"
expect() {
    local want=$1 got
    shift
    got=$("${wrapper[@]}" "$@")
    [ "$got" = "$want" ] || fail "$*: printed '$got', expected '$want'"
}
expect "5 3 5 5 -1 -1 " "$prefix/bin/stackscan" <<<"6 4 1 3 2 5 5"
expect "105000" "$prefix/bin/spantally" <<<"1.5 3.5 2 9 0.5 1.25 3 7.5 10 8"
expect "1" "$prefix/bin/gridfill" </dev/null

for program in stackscan spantally gridfill; do
    page=$prefix/share/man/man1/$program.1.gz
    [ -f "$page" ] || fail "no manual page $page"
    warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
    if command -v mandoc >/dev/null; then
        warnings+=$(mandoc -Tlint -W warning "$page" 2>&1)
    fi
    [ -z "$warnings" ] || fail "$warnings"
    if [ "$plain_runtime" = --plain-runtime ] && readelf -d "$prefix/bin/$program" | grep -q 'NEEDED.*libstdc++'; then
        fail "$program loads the C++ runtime library"
    fi
done
[ -f "$prefix/share/doc/consoletools/copyright" ] || fail "no copyright file"
echo "installed and linted: stackscan spantally gridfill"

# The package, checked as Debian checks its own. lintian refuses to run as root unless told;
# that notice is the only one silenced.
command -v lintian >/dev/null || fail "lintian is not installed (Debian's lintian package)"
(cd "$build_dir" && cpack -G DEB -B "$work/package" >/dev/null 2>&1)
deb=$(echo "$work"/package/*.deb)
report=$(lintian --allow-root "$deb" 2>&1) || true
echo "$report"
if grep -qE '^(E|W):' <<<"$report" || ! [ -f "$deb" ]; then
    fail "lintian rejects $(basename "$deb")"
fi
contents=$(dpkg-deb --contents "$deb")
grep -q ' ./usr/share/doc/consoletools/copyright$' <<<"$contents" || fail "the package has no copyright file"
echo "packaged and checked: $(basename "$deb")"
