// The next greater values with NEON: the whole-group work of answering128.hpp, compiled for
// NEON. On arm64 that is what the portable path is already compiled for; 32-bit arm builds for
// processors without it otherwise do each lane's work alone.

// The AnsweringSteps of answer_in_groups: the 4-lane ones, with a read of the reach that stays
// where it is taken.
struct AnsweringSteps : Answering128Steps {
    // GCC for 32-bit arm moves every load of a group's reach ahead of the selections that take
    // them, then runs out of its sixteen 128-bit registers and moves them through the stack. A
    // compiler barrier before each load keeps it beside its selections (bench/README.md has
    // the cost). Nothing is written in between, so no load is taken again for it.
    static void load(Lanes& values, const std::int32_t* p)
    {
        asm volatile("" ::: "memory");
        Answering128Steps::load(values, p);
    }
};

inline bool answer_in_place(std::int32_t* values, std::size_t count)
{
    return answer_in_groups<AnsweringSteps>(values, count);
}
