#!/usr/bin/env bash
# Counts the instructions stackscan executes, exactly, under qemu-user with the plugin in
# bench/instructions/, for every path of every architecture of cmake/architectures.txt (on
# 32-bit arm with and without NEON), beside the reference and the floor (see run.sh):
# instructions a value, in all and by stage, the stage found from the symbol of each block
# executed. Instructions are not time: the kernel's work is not counted, a vector instruction
# does more than a scalar one, and what an instruction costs differs from processor to
# processor. On the same processor, though, the count is the same from run to run, whatever
# else the machine does: the check of a change to a stage that no noise blurs.
#   bench/instructions.sh                 # COUNT=1000000, the kinds below
#   COUNT=100000 KINDS="full falling" ROWS="armhf/|/neon" bench/instructions.sh   # ROWS: a pattern
set -euo pipefail
cd "$(dirname "$0")/.."

count=${COUNT:-1000000}
read -r -a kinds <<<"${KINDS:-full small falling padded20 joined columns spaces6000}"
data=build/bench-data
work=build/instructions

mkdir -p "$data" "$work"
cc -O2 -shared -fPIC -Wall -Wextra -Werror -o "$work/count_plugin.so" bench/instructions/count_plugin.c

# The processor to count a path on, of those in `processors` ("cpu path" lines), "default"
# for the emulator's own where none is named for the architecture's first path, or none.
cpu_of() {
    local line
    for line in "${processors[@]}"; do
        if [ "${line#* }" = "$1" ]; then
            echo "${line%% *}"
            return
        fi
    done
    if [ "$1" = "${paths[0]}" ]; then
        line=${processors[0]:-default}
        echo "${line%% *}"
    fi
}

# The emulator of the build being read, on a processor of cpu_of's.
on() { if [ "$1" = default ]; then echo "$emulator"; else echo "$emulator -cpu $1"; fi; }

# The builds: the native one, and a cross build for each other architecture of
# cmake/architectures.txt, by Debian's name, with the yardsticks in bench/ too. Each build's
# table of paths names its one-path programs, and its emulator, as its configuring reports.
builds=("x86-64||build/release")
while read -r architecture _ _ _ libraries _; do
    [[ $architecture =~ ^[a-z0-9]+$ && $libraries != native ]] &&
        builds+=("$architecture|$architecture|build/instructions-$architecture")
done <cmake/architectures.txt
rows=()
for build in "${builds[@]}"; do
    IFS='|' read -r name cross folder <<<"$build"
    if [ -z "$cross" ]; then
        configured=$(cmake --preset release -B "$folder" -DBUILD_BENCHMARKS=ON)
    else
        configured=$(ARCHITECTURE=$cross cmake --preset cross -B "$folder" -DBUILD_BENCHMARKS=ON)
    fi
    read -r -a paths <<<"$(sed -n 's/^-- stackscan paths: //p' <<<"$configured" | tr ';' ' ')"
    read -r architecture _ <<<"$(sed -n 's/^-- stackscan architecture: //p' <<<"$configured")"
    emulator=$(sed -n 's/^-- stackscan emulator: //p' <<<"$configured")
    targets=(stackscan_reference stackscan_floor)
    for path in "${paths[@]}"; do targets+=("stackscan_$path"); done
    [ "$name" = x86-64 ] && targets+=(make_input)
    cmake --build "$folder" --target "${targets[@]}" >/dev/null
    # Each path on the first processor tests/emulated_processors.txt names for it, fastest
    # first; the first path of the table, which needs no feature, on the first processor
    # where none is named for it, or the emulator's default; the yardsticks on the processor
    # of the first path.
    mapfile -t processors < <(awk -v a="$architecture" '$1 == a { print $2, $3 }' tests/emulated_processors.txt)
    for ((k = ${#paths[@]} - 1; k >= 0; --k)); do
        cpu=$(cpu_of "${paths[k]}")
        [ -n "$cpu" ] && rows+=("$name/${paths[k]}|$(on "$cpu")|$folder|tests/stackscan_${paths[k]}")
    done
    cpu=$(cpu_of "${paths[0]}")
    rows+=("$name/reference|$(on "$cpu")|$folder|bench/stackscan_reference"
        "$name/floor|$(on "$cpu")|$folder|bench/stackscan_floor")
done

for kind in "${kinds[@]}"; do
    file=$data/$kind-$count.txt
    case $kind in
    # As in run.sh: about as many bytes as the full range, so fewer values.
    blanks* | breaks* | spaces*) values=$((count * 11 / (${kind:6} + 11))) ;;
    *) values=$count ;;
    esac
    [ -s "$file" ] || build/release/bench/make_input "$kind" "$values" 1 >"$file"
done

# The stage of a symbol, by the names of the functions each stage calls that are not inlined;
# everything else of the program is "rest", and blocks outside it are the libraries' (the C
# and C++ libraries, the compiler's support library and the loader).
stage_of_symbol='
    function stage(name) {
        if (name ~ /parse_plain|read_plain|read_long_digits|skip_long_whitespace|convert_four_long|whitespace_blocks|ExactReader/) return "reading"
        if (name ~ /answer_in/) return "answering"
        if (name ~ /append_answers|append_eight|FormattingSteps/) return "formatting"
        return "rest"
    }'

# count_row NAME EMULATOR FOLDER PROGRAM INPUT VALUES: one line of the table.
count_row() {
    local name=$1 emulator=$2 program=$3/$4 input=$5 values=$6 blocks=$work/blocks.txt log=$work/pages.txt nm
    nm=$(sed -n 's/^CMAKE_NM:[A-Z]*=//p' "$3/CMakeCache.txt")
    # shellcheck disable=SC2086
    $emulator -plugin "$work/count_plugin.so,out=$blocks" -d page -D "$log" "$program" <"$input" >/dev/null
    # Where the program was loaded: its code starts at start_code, at the address its first
    # executable segment asks for plus the load's offset.
    local start_code segment segment_size base
    start_code=$(awk '$1 == "start_code" { print $2 }' "$log")
    read -r segment segment_size < <(readelf -lW "$program" | awk '$1 == "LOAD" && / E / { print $3, $6; exit }')
    base=$((start_code - (segment & ~0xFFF)))
    {
        echo "$((base + segment + segment_size)) E"
        "$nm" --defined-only -C -n -t d "$program" | awk -v base="$base" '$2 ~ /^[tTwW]$/ {
            address = $1 + base; $1 = ""; $2 = ""; sub(/^  /, ""); printf "%.0f S %s\n", address, $0 }'
        cat "$blocks"
    } | sort -n -s -k1,1 | awk -v name="$name" -v values="$values" "$stage_of_symbol"'
        # Symbols past the end of the code are data.
        $2 == "E" { current = ""; ended = 1; next }
        $2 == "S" { if (!ended) { symbol = $0; sub(/^[0-9]+ S /, "", symbol); current = stage(symbol) } next }
        { where = current == "" ? "libraries" : current; counted[where] += $2; total += $2 }
        END {
            printf "%s\t%.1f", name, total / values
            n = split("reading answering formatting rest libraries", order, " ")
            for (k = 1; k <= n; ++k) printf "\t%.1f", counted[order[k]] / values
            print ""
        }'
}

for kind in "${kinds[@]}"; do
    file=$data/$kind-$count.txt
    values=$(head -c 20 "$file" | awk 'NR == 1 { print $1 }')
    echo "== $kind, $values values: instructions a value"
    {
        printf 'path\tall\treading\tanswering\tformatting\trest\tlibraries\n'
        for row in "${rows[@]}"; do
            IFS='|' read -r name emulator folder program <<<"$row"
            [[ $name =~ ${ROWS:-.} ]] || continue
            count_row "$name" "$emulator" "$folder" "$program" "$file" "$values"
        done
    } | column -t
done
