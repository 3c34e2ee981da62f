// stackscan: reads a count and that many integers, and prints for each position the nearest
// strictly greater value to its right, or -1 where there is none.
//
// Only the C runtime is used here, so the program loads no C++ runtime library at start-up.
#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <unistd.h>

#include "stackscan/exact_reader.hpp"
#include "stackscan/cpu_paths.hpp"
#include "stackscan/formatting.hpp"
#include "stackscan/growing_array.hpp"

namespace {

[[noreturn]] void fail(const char* what, const char* detail = "")
{
    std::fprintf(stderr, "stackscan: %s%s\n", what, detail);
    std::exit(1);
}

// read(2) rather than stdio: it returns what has arrived so far, so the program answers as soon
// as its last value is in, even while the writer keeps the pipe open.
std::ptrdiff_t read_stdin(char* dst, std::size_t capacity)
{
    for (;;) {
        const ssize_t got = ::read(STDIN_FILENO, dst, capacity);
        if (got >= 0)
            return got;
        if (errno != EINTR)
            return -errno;
    }
}

bool write_stdout(const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t put = ::write(STDOUT_FILENO, data, size);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            return false;
        data += put;
        size -= static_cast<std::size_t>(put);
    }
    return true;
}

using Reader = stackscan::ExactReader<std::ptrdiff_t (*)(char*, std::size_t)>;

// `value_number` is 0 for the count, else from 1 to count.
[[noreturn]] void fail_read(const Reader& reader, stackscan::ReadStatus status, std::size_t value_number,
                            std::int32_t count)
{
    const char* problem = "";
    switch (status) {
    case stackscan::ReadStatus::end_of_input:
        problem = "is missing";
        break;
    case stackscan::ReadStatus::not_a_number:
        problem = "is not an integer";
        break;
    case stackscan::ReadStatus::out_of_range:
        problem = "is out of range";
        break;
    case stackscan::ReadStatus::ok:
    case stackscan::ReadStatus::source_error:
        fail("read error: ", std::strerror(reader.error()));
    }
    if (value_number == 0)
        std::fprintf(stderr, "stackscan: count %s\n", problem);
    else
        std::fprintf(stderr, "stackscan: value %zu of %d %s\n", value_number, count, problem);
    std::exit(1);
}

// Where standard input can be repositioned, as a regular file can, moves its offset back over
// the bytes read ahead, to just past the last value used, so that what follows is left for
// the next reader of the same open file. A pipe or a terminal cannot give bytes back, and
// lseek's failure there is expected and ignored.
void give_back_unread(const Reader& reader)
{
    if (reader.unread() > 0)
        ::lseek(STDIN_FILENO, -static_cast<off_t>(reader.unread()), SEEK_CUR);
}

void flush(const char* begin, const char* end)
{
    if (!write_stdout(begin, static_cast<std::size_t>(end - begin)))
        fail("write error: ", std::strerror(errno));
}

void print_answers(const stackscan::PathSet& paths, const std::int32_t* answers, std::size_t count)
{
    // Answers are formatted a batch at a time into the output buffer, and each batch is written
    // out.
    constexpr std::size_t batch = std::size_t{1} << 14;
    constexpr std::size_t buffer_size = batch * stackscan::max_answer_length + stackscan::format_padding;
    char* const buffer = static_cast<char*>(std::malloc(buffer_size));
    if (buffer == nullptr)
        fail("out of memory");
    for (std::size_t k = 0; k < count; k += batch)
        flush(buffer, paths.format(buffer, answers + k, std::min(batch, count - k)));
    std::free(buffer);
}

}  // namespace

int main()
{
    const stackscan::PathSet paths = stackscan::fastest_paths();
    Reader reader(read_stdin, Reader::default_buffer_size, paths.parse);
    if (!reader.allocated())
        fail("out of memory");
    std::int32_t count = 0;
    if (const auto status = reader.read(count); status != stackscan::ReadStatus::ok)
        fail_read(reader, status, 0, count);
    if (count <= 0) {
        give_back_unread(reader);
        return 0;
    }

    // Storage grows with the values actually read, so a count far beyond the input is
    // reported as short input rather than as a failed allocation.
    const auto size = static_cast<std::size_t>(count);
    stackscan::GrowingArray<std::int32_t> values(size, stackscan::answer_padding);
    while (values.size() < size) {
        if (!values.reserve(1))
            fail("out of memory");
        const std::size_t wanted = std::min(values.capacity(), size) - values.size();
        std::size_t got = 0;
        const auto status = reader.read_values(values.data() + values.size(), wanted, got);
        values.resize(values.size() + got);
        if (status != stackscan::ReadStatus::ok)
            fail_read(reader, status, values.size() + 1, count);
    }
    give_back_unread(reader);
    if (!paths.answer(values.data(), size))
        fail("out of memory");
    print_answers(paths, values.data(), size);
    return 0;
}
