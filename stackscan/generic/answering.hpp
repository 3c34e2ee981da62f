// The next greater values a group of positions at a time: most positions are answered by the
// values within their reach, the as many values after each as the group has positions, with
// whole-vector comparisons and no branch; only the rest wait, as runs of positions. Each path
// gives its width, its registers and how it reads their comparisons; the work of a reach, in
// the compiler's generic vectors, and the bookkeeping are here.
// The steps are inlined by force: in the unrolled loops GCC leaves some out of line, for up
// to 2.6% more instructions in answering (bench/README.md).
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

// Whether no value of the 2 * width from `values` on, nor the one after them, is greater than
// the one before it: then the first `width` of them find no greater value in their reaches.
// Only falling input asks. The compiler turns the loop into vector comparisons, for an even
// count of pairs and an integer, not a bool, to gather them in.
template <std::size_t width>
[[gnu::always_inline]] inline bool never_rise(const std::int32_t* values)
{
    std::int32_t rises = 0;
    for (std::size_t i = 0; i < 2 * width; ++i)
        rises |= values[i] < values[i + 1];
    return rises == 0;
}

// The waiting positions as runs of consecutive positions, first to last. Where values fall,
// every position waits, and the runs take almost no memory; elsewhere two runs are apart by at
// least one answered position, so they never take more than a stack of positions would.
class WaitingRuns {
public:
    // Two runs are apart by at least one position that is not waiting: a push that follows
    // the last run's last position joins that run, and a position once popped is never pushed
    // again. So `count` positions hold at most (count + 1) / 2 runs, and room for `room` more
    // beyond them is as much as any reserve() asks for.
    WaitingRuns(std::size_t count, std::size_t room) : runs_(count / 2 + 1 + room) {}

    bool reserve(std::size_t room) { return runs_.reserve(room); }
    bool empty() const { return runs_.size() == 0; }
    std::uint32_t top_position() const { return runs_.back().last; }

    void pop()
    {
        Run& run = runs_[runs_.size() - 1];
        if (run.last == run.first)
            runs_.pop_back();
        else
            --run.last;
    }

    // After reserve(). Positions fit: the count is a positive 32-bit number.
    void push(std::size_t position) { push_run(position, position); }

    // Pushes the positions from first to last, in order, as push() would one by one.
    void push_run(std::size_t first, std::size_t last)
    {
        const auto from = static_cast<std::uint32_t>(first);
        const auto to = static_cast<std::uint32_t>(last);
        if (!empty() && runs_.back().last + 1 == from)
            runs_[runs_.size() - 1].last = to;
        else
            runs_.push_back_unchecked({from, to});
    }

    // Answers every waiting position with -1.
    void answer_all_with_none(std::int32_t* values)
    {
        for (; !empty(); runs_.pop_back())
            std::fill(values + runs_.back().first, values + runs_.back().last + 1, -1);
    }

private:
    struct Run {
        std::uint32_t first;
        std::uint32_t last;
    };
    GrowingArray<Run> runs_;
};

// The values from p on, which lie aligned to their size. A compiler does not assume so of a
// pointer; where the processor moves a word from any address in more than one instruction,
// told, it moves a register of them in fewer (platform.hpp says where).
template <class Value>
[[gnu::always_inline]] inline Value* values_at(Value* p)
{
#if defined(STACKSCAN_TELL_VALUES_ALIGNED)
    return static_cast<Value*>(__builtin_assume_aligned(p, alignof(Value)));
#else
    return p;
#endif
}

// Answers a group's positions from `group` on, each from the values of its reach, in the
// path's registers (AnsweringSteps: see GroupWork below), and sets `no_greater` to all ones in the lanes of
// the positions whose reach held no greater value, which keep their values. The reach is tried
// in parts of `part` distances, each part of each register a chain of selections of its own,
// the chains side by side, and the nearest part's answer is taken where it has one: one chain
// of the whole reach would make the group's answers, and the steps of the stack that wait on
// them, wait for as many selections in a row. Within a part the distances are tried from the
// farthest, so that the nearest greater value is the last one kept; only a greater value
// differs from a position's own. The reach is read one offset from `group` at a time, from the
// farthest, and each register read is taken at once by every chain whose part holds that
// offset, so that it is read once and held for a short while: a register's distance d and the
// next register's d - lanes are the same values. The loops are unrolled whole, so that every
// chain stays in a register.
template <class AnsweringSteps, class Lanes = typename AnsweringSteps::Lanes, std::size_t registers>
[[gnu::always_inline]] inline void answer_reach_in_parts(std::int32_t* group, Lanes (&no_greater)[registers])
{
    constexpr std::size_t width = AnsweringSteps::width;
    constexpr std::size_t part = AnsweringSteps::part;
    static_assert(width % part == 0, "the parts cover the reach");
    constexpr std::size_t lanes = sizeof(Lanes) / sizeof(std::int32_t);
    constexpr std::size_t parts = width / part;
    static_assert(registers <= 32 && parts <= 32, "the loops over the registers and the parts are unrolled whole");
    Lanes own[registers];
    Lanes in_part[registers][parts];
#pragma GCC unroll 32
    for (std::size_t r = 0; r < registers; ++r) {
        std::memcpy(&own[r], values_at(group + lanes * r), sizeof own[r]);
        for (std::size_t p = 0; p < parts; ++p)
            in_part[r][p] = own[r];
    }
    constexpr std::size_t farthest = lanes * (registers - 1) + part * parts;
    static_assert(farthest <= 64, "the loop over the offsets is unrolled whole");
#pragma GCC unroll 64
    for (std::size_t offset = farthest; offset > 0; --offset) {
        Lanes ahead;
        AnsweringSteps::load(ahead, group + offset);
#pragma GCC unroll 32
        for (std::size_t r = 0; r < registers; ++r) {
#pragma GCC unroll 32
            for (std::size_t p = 0; p < parts; ++p) {
                const std::size_t nearest = lanes * r + part * p;
                if (offset > nearest && offset <= nearest + part)
                    AnsweringSteps::keep_greater(in_part[r][p], ahead, own[r]);
            }
        }
    }
#pragma GCC unroll 32
    for (std::size_t r = 0; r < registers; ++r) {
        Lanes answers = in_part[r][parts - 1];
        for (std::size_t p = parts - 1; p-- > 0;)
            answers = in_part[r][p] != own[r] ? in_part[r][p] : answers;
        std::memcpy(values_at(group + lanes * r), &answers, sizeof answers);
        no_greater[r] = answers == own[r];
    }
}

// A path's whole-group work for answer_in_groups:
//   width: w, the positions of a group and of a reach;
//   Lanes: its registers, generic vectors of 32-bit lanes, w / lanes of them to a group;
//   part: the distances of each part of a reach, for answer_reach_in_parts;
//   load(values, ahead): values, the lanes' values from `ahead` on;
//   keep_greater(selected, values, own): selected, in each lane where values is greater than
//       own, that value;
//   greater_than(group, than): a bit for each of the w values from `group` on that is greater
//       than `than`;
//   position_mask(no_greater): a bit for each lane of a group's registers that is all ones, the first
//       register's first lane in the lowest bit.
template <class AnsweringSteps>
concept GroupWork = requires(const std::int32_t* group, std::int32_t than, typename AnsweringSteps::Lanes& selected,
                             const typename AnsweringSteps::Lanes& own,
                             const typename AnsweringSteps::Lanes (&no_greater)[AnsweringSteps::width * sizeof(std::int32_t) /
                                                                                 sizeof(typename AnsweringSteps::Lanes)]) {
    { AnsweringSteps::width } -> std::convertible_to<std::size_t>;
    { AnsweringSteps::part } -> std::convertible_to<std::size_t>;
    { AnsweringSteps::greater_than(group, than) } -> std::same_as<PositionMask>;
    { AnsweringSteps::position_mask(no_greater) } -> std::same_as<PositionMask>;
    AnsweringSteps::load(selected, group);
    AnsweringSteps::keep_greater(selected, own, own);
};

// Replaces each of the `count` values with the nearest strictly greater value to its right, or
// -1, in one left-to-right pass with a stack of the positions still waiting: each value
// answers every waiting position whose value is smaller, then waits itself, and the positions
// still waiting at the end are answered -1. Most positions never wait: on random values about
// one position in w + 1 finds nothing greater among the w after it, its reach; only those go
// onto the stack. Positions are answered in groups of w, and the stack is worked a group at a
// time, not a value at a time: a waiting position whose value is less than some value of the
// group is answered by the first such value, from the top of the stack down, which keeps its
// order (values never increasing from bottom to top). Then the previous group's positions
// whose reach held no greater value look on through the rest of this group, which their reach
// did not cover, and those that find none there wait: by then no value before the end of this
// group is greater than theirs, so the stack keeps its order, and the later groups answer them
// exactly as a value-by-value pass would. Each group first does that, then answers its own
// positions from their reaches, which still hold values, not answers: every write goes to a
// position before the ones read.
//
// `values` has room for `answer_padding` entries past the `count` values. False when memory
// runs out for the stack. The path's AnsweringSteps gives its width and registers.
// A wider reach leaves fewer positions to wait, and so fewer steps of the stack, whose
// branches random values mispredict, for more vector work.
template <GroupWork AnsweringSteps>
[[gnu::always_inline]] inline bool answer_in_groups(std::int32_t* values, std::size_t count)
{
    constexpr std::size_t width = AnsweringSteps::width;
    static_assert(width <= widest_group, "a group has a bit of a PositionMask for each position");
    static_assert(answer_room(width) <= answer_padding, "the values have answer_padding entries of room");
    std::fill(values + count, values + count + answer_room(width), INT32_MIN);  // never greater than any value
    WaitingRuns waiting(count, width);
    std::int32_t top_value = INT32_MAX;  // the top waiting value; no value is greater than this one when none waits
    PositionMask no_answer_in_reach = 0;  // the previous group's positions whose reach held no answer
    constexpr PositionMask whole_group = first_positions(width);
    std::size_t last_group = 0;
    for (std::size_t group = 0; group < count; group += width) {
        const std::size_t group_end = std::min(group + width, count);
        last_group = group;
        if (!waiting.reserve(width))
            return false;
        if (no_answer_in_reach == whole_group && group_end - group == width) [[unlikely]] {
            // Where values fall: all the positions of the previous group wait, so their values
            // never rise, and the last of them, whose reach is this group, is not less than
            // any value in it; nor is the top value, which is not less than theirs. So the
            // group answers no waiting position and the previous one's wait as one run.
            // Marked unlikely, as on random values: laid out in line, it leaves GCC short of
            // registers on the AVX-512 path, which then moves its vectors through the stack
            // (bench/README.md has the cost).
            waiting.push_run(group - width, group - 1);
            top_value = values[group - 1];
            // Nor does the group answer any of its own positions where the values keep
            // falling through the reach after it: then there is no vector work to do.
            if (never_rise<width>(values + group))
                continue;
        } else {
            // Most groups hold no value greater than the top one, and answer no waiting position.
            for (PositionMask greater = AnsweringSteps::greater_than(values + group, top_value); greater != 0;
                 greater = AnsweringSteps::greater_than(values + group, top_value)) {
                values[waiting.top_position()] = values[group + static_cast<std::size_t>(countr_zero(greater))];
                waiting.pop();
                top_value = waiting.empty() ? INT32_MAX : values[waiting.top_position()];
            }
            // A position of the previous group whose reach held no greater value looks on to
            // the end of this group: on random values about a quarter of them find their answer
            // there and never wait. The room past the values holds none greater.
            for (PositionMask rest = no_answer_in_reach; rest != 0; rest &= rest - 1) {
                const auto in_group = static_cast<std::size_t>(countr_zero(rest));
                const std::size_t position = group - width + in_group;
                const PositionMask beyond_reach =
                    AnsweringSteps::greater_than(values + group, values[position]) & ~first_positions(in_group + 1);
                if (beyond_reach != 0) {
                    values[position] = values[group + static_cast<std::size_t>(countr_zero(beyond_reach))];
                } else {
                    waiting.push(position);
                    top_value = values[position];
                }
            }
        }

        // The last group's positions past the values are answered too, harmlessly, in the room
        // past them; they are no concern of the stack.
        using Lanes = typename AnsweringSteps::Lanes;
        Lanes no_greater[width * sizeof(std::int32_t) / sizeof(Lanes)];
        answer_reach_in_parts<AnsweringSteps>(values + group, no_greater);
        no_answer_in_reach = AnsweringSteps::position_mask(no_greater) & first_positions(group_end - group);
    }
    // The last group's positions without an answer in their reach, then those still waiting.
    for (; no_answer_in_reach != 0; no_answer_in_reach &= no_answer_in_reach - 1)
        values[last_group + static_cast<std::size_t>(countr_zero(no_answer_in_reach))] = -1;
    waiting.answer_all_with_none(values);
    return true;
}
