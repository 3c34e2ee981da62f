#!/usr/bin/env bash
# Times stackscan against the reference program in bench/, after checking that every
# build prints the same bytes as the reference:
#   1. each path on its own (the test builds that always take one path, for every path this
#      processor runs) on ten million values of each kind of input, with the floor program, which
#      reads and writes as many bytes and touches as much memory but parses, answers and
#      formats nothing, in paired rounds (every command once a round): median seconds, and
#      the median of the rounds' speed-ups of each path over the reference, over the portable
#      path and of its ratios to the floor, drawn as bars in bench/paths.svg; the inputs whose
#      values stand thousands of bytes of whitespace apart hold about as many bytes as the
#      full range, and so fewer values;
#   2. the program as built: cpu and wall seconds and peak memory, through a pipe too, and on a
#      thousand values;
#   3. how the cost grows, from 10^3 to 10^8 values over the whole 32-bit range: seconds,
#      nanoseconds a value and peak memory of both, drawn as a log-log plot in
#      bench/scaling.svg (LARGEST=0 leaves it out).
#   bench/run.sh              # COUNT=10000000 RUNS=10 LARGEST=100000000 by default
#   COUNT=1000000 RUNS=3 LARGEST=0 bench/run.sh
set -euo pipefail
cd "$(dirname "$0")/.."

count=${COUNT:-10000000}
runs=${RUNS:-10}
largest=${LARGEST:-100000000}
data=build/bench-data
bin=build/release
ours=$bin/stackscan/stackscan
theirs=$bin/bench/stackscan_reference

install_missing() {
    if ! command -v hyperfine >/dev/null || [ ! -x /usr/bin/time ] || ! command -v gnuplot >/dev/null; then
        local sudo=""
        [ "$(id -u)" -eq 0 ] || sudo=sudo
        $sudo apt-get update -q
        $sudo apt-get install -y -q hyperfine time gnuplot-nox </dev/null
    fi
}

# make_input KIND COUNT SEED FILE, once.
make_input() {
    [ -s "$data/$4.txt" ] || "$bin/bench/make_input" "$1" "$2" "$3" >"$data/$4.txt"
}

# same_output FILE PROGRAM: the program prints what the reference prints.
same_output() {
    cmp -s <("$2" <"$1") <("$theirs" <"$1") || { echo "bench: $2 and the reference differ on $1" >&2; exit 1; }
}

# Median wall seconds of stackscan and of the reference: median_seconds RUNS COMMAND_FORMAT,
# where the format's %s is replaced by each program.
median_seconds() {
    local runs_here=$1 format=$2 csv
    csv=$(mktemp)
    # hyperfine warns about commands of a few milliseconds; that is expected for the small ones.
    # shellcheck disable=SC2059
    hyperfine --style none --warmup 2 --runs "$runs_here" --export-csv "$csv" \
        -n stackscan "$(printf "$format" "$ours")" -n reference "$(printf "$format" "$theirs")" >/dev/null 2>&1
    awk -F, 'NR > 1 { printf "%s ", $4 }' "$csv"
    rm -f "$csv"
}

# Peak resident MiB, user + system seconds and wall seconds of one run: measure PROGRAM INPUT.
measure() {
    /usr/bin/time -f '%M %U %S %e' "$1" <"$2" 2>&1 >/dev/null |
        awk '{ printf "%.1f %.3f %.3f", $1 / 1024, $2 + $3, $4 }'
}

install_missing
cmake --preset release >/dev/null
# The paths this processor runs, as the program's own table of paths has them.
cmake --build --preset release --target stackscan_path_probe >/dev/null
mapfile -t paths < <("$bin/tests/stackscan_path_probe" --supported)
targets=(stackscan stackscan_reference stackscan_floor make_input)
for path in "${paths[@]}"; do targets+=("stackscan_$path"); done
cmake --build --preset release --target "${targets[@]}" >/dev/null
mkdir -p "$data"
kinds=(full small falling padded12 padded17 padded20 mixed padded40 joined columns blanks5000 breaks5000 spaces6000)
for kind in "${kinds[@]}"; do
    case $kind in
    # A full-range value takes 11 bytes with its line break, on average.
    blanks* | breaks* | spaces*) make_input "$kind" $((count * 11 / (${kind:6} + 11))) 1 "$kind" ;;
    *) make_input "$kind" "$count" 1 "$kind" ;;
    esac
done
make_input full 1000 3 thousand

echo "== each path on $count values (median of $runs paired rounds); x: speed-up over the reference;" \
    "/portable: over the portable path; /floor: time over the floor's"
header="input reference_s floor_s"
for path in "${paths[@]}"; do header+=" ${path}_s ${path}_x ${path}/portable ${path}/floor"; done
table=$data/paths.tsv
tr ' ' '\t' <<<"$header" >"$table"
for kind in "${kinds[@]}"; do
    file=$data/$kind.txt
    commands=(-n reference "$theirs < $file" -n floor "$bin/bench/stackscan_floor < $file")
    for path in "${paths[@]}"; do
        same_output "$file" "$bin/tests/stackscan_$path"
        commands+=(-n "$path" "$bin/tests/stackscan_$path < $file")
    done
    # Paired runs: each round runs every command once, in turn, so that the machine's drift
    # from one minute to the next falls on all of them alike. The times are the medians of
    # the rounds; each ratio is the median of the rounds' own ratios.
    rounds=$(mktemp)
    hyperfine --style none --warmup 1 --runs 1 "${commands[@]}" >/dev/null 2>&1
    for ((round = 0; round < runs; ++round)); do
        csv=$(mktemp)
        hyperfine --style none --runs 1 --export-csv "$csv" "${commands[@]}" >/dev/null 2>&1
        awk -F, 'NR > 1 { printf "%s%s", (NR > 2 ? " " : ""), $4 } END { print "" }' "$csv" >>"$rounds"
        rm -f "$csv"
    done
    # One line a round: the reference, the floor, then each path, the portable one first.
    awk -v kind="$kind" '
        function median(values, n,    i, j, t) {
            for (i = 2; i <= n; ++i)
                for (j = i; j > 1 && values[j - 1] > values[j]; --j) { t = values[j]; values[j] = values[j - 1]; values[j - 1] = t }
            return n % 2 ? values[(n + 1) / 2] : (values[n / 2] + values[n / 2 + 1]) / 2
        }
        { for (k = 1; k <= NF; ++k) time[k, NR] = $k; columns = NF }
        END {
            for (k = 1; k <= columns; ++k) {
                for (r = 1; r <= NR; ++r) {
                    t[r] = time[k, r]; x[r] = time[1, r] / time[k, r]; p[r] = time[3, r] / time[k, r]; f[r] = time[k, r] / time[2, r]
                }
                seconds[k] = median(t, NR); speedup[k] = median(x, NR); over_portable[k] = median(p, NR); over_floor[k] = median(f, NR)
            }
            line = sprintf("%s\t%.4f\t%.4f", kind, seconds[1], seconds[2])
            for (k = 3; k <= columns; ++k)
                line = line sprintf("\t%.4f\t%.1fx\t%.2fx\t%.2f", seconds[k], speedup[k], over_portable[k], over_floor[k])
            print line
        }' "$rounds" >>"$table"
    rm -f "$rounds"
done
column -t "$table"

# Each path's seconds beside the reference's and the floor's, input by input, on a log scale.
path_columns=""
for ((k = 0; k < ${#paths[@]}; ++k)); do
    path_columns+=", '' skip 1 using $((4 + 4 * k)) title '${paths[k]}'"
done
gnuplot <<EOF
set terminal svg size 900,440 font "sans,12" background rgb "white"
set output "bench/paths.svg"
set title "each path, the reference and the floor: seconds for $count values (median)"
set style data histograms
set style histogram clustered gap 1
set style fill solid 0.8 border -1
set logscale y
set yrange [0.01:10]
set xrange [-0.5:${#kinds[@]} - 0.5]
set ylabel "seconds"
set xtics scale 0
set key top center horizontal
set grid ytics
plot "$table" skip 1 using 2:xtic(1) title "reference", '' skip 1 using 3 title "floor"$path_columns
EOF
echo "plot: bench/paths.svg"

echo "== the program as built (median of $runs runs; a thousand values: of 200)"
printf '%-9s %10s %12s %12s %9s %8s %8s %14s %14s %8s\n' input values stackscan_s reference_s speed-up \
    cpu_s wall_s stackscan_MiB reference_MiB ratio
for input in full small falling pipe thousand; do
    file=$data/$input.txt runs_here=$runs format='%s < '$data/$input.txt
    case $input in
    pipe) file=$data/full.txt format="cat $file | %s" ;;
    thousand) runs_here=200 ;;
    esac
    same_output "$file" "$ours"
    read -r our_s their_s <<<"$(median_seconds "$runs_here" "$format")"
    read -r mine cpu wall <<<"$(measure "$ours" "$file")"
    read -r yours _ _ <<<"$(measure "$theirs" "$file")"
    values=$(head -n 1 "$file")
    awk -v i="$input" -v n="$values" -v a="$our_s" -v b="$their_s" -v c="$cpu" -v w="$wall" \
        -v m="$mine" -v y="$yours" 'BEGIN {
            printf "%-9s %10d %12.4f %12.4f %8.1fx %8.3f %8.3f %14.1f %14.1f %8.2f\n",
                   i, n, a, b, b / a, c, w, m, y, m / y }'
done

((largest > 0)) || exit 0
echo "== how the cost grows (values over the whole 32-bit range)"
table=$data/scaling.tsv
printf 'values\tstackscan_s\treference_s\tstackscan_ns\treference_ns\tstackscan_MiB\treference_MiB\n' >"$table"
for ((n = 1000; n <= largest; n *= 10)); do
    make_input full "$n" 4 "scale$n"
    file=$data/scale$n.txt
    same_output "$file" "$ours"
    runs_here=$runs
    ((n < 1000000)) && runs_here=50
    ((n >= 100000000)) && runs_here=3
    read -r our_s their_s <<<"$(median_seconds "$runs_here" "%s < $file")"
    read -r mine _ _ <<<"$(measure "$ours" "$file")"
    read -r yours _ _ <<<"$(measure "$theirs" "$file")"
    awk -v n="$n" -v a="$our_s" -v b="$their_s" -v m="$mine" -v y="$yours" 'BEGIN {
        printf "%d\t%.4f\t%.4f\t%.1f\t%.1f\t%.1f\t%.1f\n", n, a, b, a / n * 1e9, b / n * 1e9, m, y }' >>"$table"
done
column -t "$table"

gnuplot <<EOF
set terminal svg size 720,440 font "sans,12" background rgb "white"
set output "bench/scaling.svg"
set title "stackscan and the reference: time by input size (values over the 32-bit range)"
set logscale xy
set xrange [500:2e8]
set xlabel "values"
set ylabel "seconds (median)"
set format x "10^{%L}"
set key top left
set grid
plot "$table" using 1:2 skip 1 with linespoints lw 2 pt 7 title "stackscan", \
     "$table" using 1:3 skip 1 with linespoints lw 2 pt 5 title "reference"
EOF
echo "plot: bench/scaling.svg"
