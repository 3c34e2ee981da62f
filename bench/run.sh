#!/usr/bin/env bash
# Times stackscan against the plain reference program in bench/ on three inputs of ten million
# values and one of a thousand, after checking that both print the same bytes, and prints a
# table of speed-ups and peak memory.
#   bench/run.sh              # COUNT=10000000 RUNS=10 by default
#   COUNT=1000000 RUNS=3 bench/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

count=${COUNT:-10000000}
runs=${RUNS:-10}
data=build/bench-data
bin=build/release

install_missing() {
    if ! command -v hyperfine >/dev/null || [ ! -x /usr/bin/time ]; then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo apt-get update -q
        $sudo apt-get install -y -q hyperfine time </dev/null
    fi
}

make_inputs() {
    mkdir -p "$data"
    [ -s "$data/full.txt" ] || "$bin/bench/make_input" full "$count" 1 >"$data/full.txt"
    [ -s "$data/small.txt" ] || "$bin/bench/make_input" small "$count" 2 >"$data/small.txt"
    [ -s "$data/falling.txt" ] || "$bin/bench/make_input" falling "$count" >"$data/falling.txt"
    [ -s "$data/thousand.txt" ] || "$bin/bench/make_input" full 1000 3 >"$data/thousand.txt"
}

# Median wall seconds of stackscan and of the reference, from hyperfine's CSV export.
median_seconds() {
    local input=$1 csv=$data/$1.csv runs_here=$runs
    # A run of a thousand values takes about a millisecond: many more runs steady the median,
    # and hyperfine's warning about such short commands is expected.
    [ "$input" = thousand ] && runs_here=200
    hyperfine --style none --warmup 3 --runs "$runs_here" --export-csv "$csv" \
        -n stackscan "$bin/stackscan/stackscan < $data/$input.txt" \
        -n reference "$bin/bench/stackscan_reference < $data/$input.txt" >/dev/null 2>&1
    awk -F, 'NR > 1 { printf "%s ", $4 }' "$csv"
}

# Largest peak resident size in MiB over three runs.
peak_mib() {
    local program=$1 input=$2 most=0 kib
    for _ in 1 2 3; do
        kib=$(/usr/bin/time -f %M "$program" <"$data/$input.txt" 2>&1 >/dev/null)
        [ "$kib" -gt "$most" ] && most=$kib
    done
    awk -v k="$most" 'BEGIN { printf "%.1f", k / 1024 }'
}

install_missing
cmake --preset release >/dev/null
cmake --build --preset release --target stackscan stackscan_reference make_input >/dev/null
make_inputs

printf '%-9s %10s %12s %12s %9s %6s %14s %14s %8s\n' input values stackscan_s reference_s speed-up goal \
    stackscan_MiB reference_MiB ratio
for input in full small falling thousand; do
    cmp -s <("$bin/stackscan/stackscan" <"$data/$input.txt") \
        <("$bin/bench/stackscan_reference" <"$data/$input.txt") ||
        { echo "bench: stackscan and the reference differ on $input" >&2; exit 1; }
    read -r ours theirs <<<"$(median_seconds "$input")"
    mine=$(peak_mib "$bin/stackscan/stackscan" "$input")
    yours=$(peak_mib "$bin/bench/stackscan_reference" "$input")
    case $input in full) goal=10x ;; small | falling) goal=8x ;; *) goal=- ;; esac
    values=$(head -n 1 "$data/$input.txt")
    awk -v i="$input" -v n="$values" -v a="$ours" -v b="$theirs" -v g="$goal" -v m="$mine" -v y="$yours" \
        'BEGIN { printf "%-9s %10d %12.4f %12.4f %8.1fx %6s %14.1f %14.1f %8.2f\n", i, n, a, b, b / a, g, m, y, m / y }'
done
