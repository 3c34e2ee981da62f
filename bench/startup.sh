#!/usr/bin/env bash
# Times each program on its smallest real job against a plain C version of itself
# (bench/c_style: scanf and printf, the C runtime alone), with hyperfine over many runs, and
# prints the ratio of the medians: at most 1.00 means it starts as fast as a plain C program.
# The machine's speed drifts over seconds, so the runs go in rounds, the two programs in
# turn and in alternating order, and the ratio shown is the median of the rounds' ratios.
#   bench/startup.sh          # ROUNDS=20 RUNS=100 (a round) by default
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${ROUNDS:-20}
runs=${RUNS:-100}
data=build/bench-data
bin=build/release

if ! command -v hyperfine >/dev/null; then
    sudo=""
    [ "$(id -u)" -eq 0 ] || sudo=sudo
    $sudo apt-get update -q
    $sudo apt-get install -y -q hyperfine </dev/null
fi
cmake --preset release >/dev/null
cmake --build --preset release --target stackscan spantally gridfill make_input \
    stackscan_c_style spantally_c_style gridfill_c_style >/dev/null
mkdir -p "$data"
[ -s "$data/thousand.txt" ] || "$bin/bench/make_input" full 1000 3 >"$data/thousand.txt"
echo 0 >"$data/zero.txt"

# job NAME PROGRAM INPUT
job() {
    local name=$1 program=$2 input=$3 csv
    local ours=$bin/$program/$program theirs=$bin/bench/${program}_c_style
    cmp -s <("$ours" <"$input") <("$theirs" <"$input") || { echo "startup: $name prints differently" >&2; exit 1; }
    csv=$(mktemp)
    local round ratios=()
    for ((round = 0; round < rounds; ++round)); do
        local first=$ours second=$theirs
        ((round % 2)) && first=$theirs second=$ours
        # Commands of a millisecond make hyperfine warn that they are short: expected here.
        hyperfine --style none --warmup 5 --runs "$runs" --export-csv "$csv" \
            -n first "$first < $input" -n second "$second < $input" >/dev/null 2>&1
        ratios+=("$(awk -F, -v swapped=$((round % 2)) 'NR == 2 { a = $4 } NR == 3 { b = $4 }
            END { if (swapped) { t = a; a = b; b = t }; printf "%.6f %.6f %.6f", a / b, a, b }' "$csv")")
    done
    rm -f "$csv"
    printf '%s\n' "${ratios[@]}" | sort -n | awk -v n="$name" '{ r[NR] = $1; a[NR] = $2; b[NR] = $3 }
        END { m = int((NR + 1) / 2); printf "%-22s %10.3f %10.3f %8.2f\n", n, a[m] * 1000, b[m] * 1000, r[m] }'
}

printf '%-22s %10s %10s %8s\n' job ours_ms plain_c_ms ratio
job "spantally, ten values" spantally samples/spantally.txt
job "gridfill" gridfill /dev/null
job "stackscan, 0 values" stackscan "$data/zero.txt"
job "stackscan, 1000 values" stackscan "$data/thousand.txt"
