#!/usr/bin/env bash
# Installs the build into a temporary prefix, runs each installed program on one input, and
# lints the installed manual pages, failing on any warning.
set -euo pipefail
build_dir=$1
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build_dir" --prefix "$prefix" >/dev/null

expect() {
    local want=$1 got
    shift
    got=$("$@")
    [ "$got" = "$want" ] || { echo "$*: printed '$got', expected '$want'" >&2; exit 1; }
}
expect "5 3 5 5 -1 -1 " "$prefix/bin/stackscan" <<<"6 4 1 3 2 5 5"
expect "105000" "$prefix/bin/spantally" <<<"1.5 3.5 2 9 0.5 1.25 3 7.5 10 8"
expect "1" "$prefix/bin/gridfill" </dev/null

for program in stackscan spantally gridfill; do
    page=$prefix/share/man/man1/$program.1
    [ -f "$page" ] || { echo "no manual page $page" >&2; exit 1; }
    warnings=$(groff -man -ww -z "$page" 2>&1)
    if command -v mandoc >/dev/null; then
        warnings+=$(mandoc -Tlint -W warning "$page" 2>&1)
    fi
    [ -z "$warnings" ] || { echo "$warnings" >&2; exit 1; }
done
echo "installed and linted: stackscan spantally gridfill"
