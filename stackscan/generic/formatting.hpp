// The driver that writes the answers eight at a time by each path's own step. It and the
// 128-bit formatter's steps are inlined by force: left to GCC, some stay out of line, for up
// to 6% more instructions in formatting (bench/README.md).
// Generic code: each path that uses it includes it in its paths.hpp, inside its namespace
// and target region.

// Whether the eight answers from `answers` on are all -1, as where values fall.
inline bool eight_nones(const std::int32_t* answers)
{
    std::int32_t all = -1;
    for (int k = 0; k < 8; ++k)
        all &= answers[k];
    return all == -1;
}

// A path's steps of append_answers_by_eights: `FormattingSteps::append(out, answers)` writes the eight
// answers from `answers` on and returns their end, within the room the contract gives eight
// answers; `FormattingSteps::append_one(out, answer)` writes one answer, within max_answer_length bytes.
template <class FormattingSteps>
concept EightAnswers = requires(char* out, const std::int32_t* answers, std::int32_t answer) {
    { FormattingSteps::append(out, answers) } -> std::same_as<char*>;
    { FormattingSteps::append_one(out, answer) } -> std::same_as<char*>;
};

// Writes the `count` answers at out, which has room for max_answer_length bytes each and
// format_padding more, and returns the end: eight at a time by the path's FormattingSteps, except that
// eight answers of -1 are written as one piece of text; the last few one at a time.
template <EightAnswers FormattingSteps>
[[gnu::always_inline]] inline char* append_answers_by_eights(char* out, const std::int32_t* answers, std::size_t count)
{
    std::size_t k = 0;
    for (; k + 8 <= count; k += 8) {
        if (eight_nones(answers + k)) {
            store_text<eight_nones_text>(out);
            out += eight_nones_text.size();
        } else {
            out = FormattingSteps::append(out, answers + k);
        }
    }
    for (; k < count; ++k)
        out = FormattingSteps::append_one(out, answers[k]);
    return out;
}
