// stackscan: reads a count and that many integers, and prints for each position the nearest
// strictly greater value to its right, or -1 where there is none.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <span>
#include <string>

#include <unistd.h>

#include "answer_format.hpp"
#include "int_reader.hpp"
#include "next_greater.hpp"

namespace {

[[noreturn]] void fail(const std::string& message)
{
    std::fprintf(stderr, "stackscan: %s\n", message.c_str());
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

using Reader = stackscan::IntReader<std::ptrdiff_t (*)(char*, std::size_t)>;

[[noreturn]] void fail_read(const Reader& reader, stackscan::ReadStatus status, const std::string& what)
{
    switch (status) {
    case stackscan::ReadStatus::end_of_input:
        fail(what + " is missing");
    case stackscan::ReadStatus::not_a_number:
        fail(what + " is not an integer");
    case stackscan::ReadStatus::out_of_range:
        fail(what + " is out of range");
    case stackscan::ReadStatus::ok:
    case stackscan::ReadStatus::source_error:
        break;
    }
    fail(std::string("read error: ") + std::strerror(reader.error()));
}

void flush(const char* begin, const char* end)
{
    if (!write_stdout(begin, static_cast<std::size_t>(end - begin)))
        fail(std::string("write error: ") + std::strerror(errno));
}

void print_answers(std::span<const std::int32_t> answers)
{
    constexpr std::size_t buffer_size = std::size_t{1} << 20;
    const std::unique_ptr<char[]> buffer(new char[buffer_size]);
    char* const limit = buffer.get() + buffer_size - stackscan::max_answer_length;
    char* out = buffer.get();
    for (const std::int32_t answer : answers) {
        if (out > limit) {
            flush(buffer.get(), out);
            out = buffer.get();
        }
        out = stackscan::append_answer(out, answer);
    }
    flush(buffer.get(), out);
}

}  // namespace

int main()
{
    try {
        Reader reader(read_stdin);
        std::int32_t count = 0;
        if (const auto status = reader.read(count); status != stackscan::ReadStatus::ok)
            fail_read(reader, status, "count");
        if (count <= 0)
            return 0;

        // Storage grows with the values actually read, so a count far beyond the input is
        // reported as short input rather than as a failed allocation.
        const auto size = static_cast<std::size_t>(count);
        stackscan::NextGreaterScan scan(size);
        for (std::size_t k = 1; k <= size; ++k) {
            std::int32_t value = 0;
            if (const auto status = reader.read(value); status != stackscan::ReadStatus::ok)
                fail_read(reader, status, "value " + std::to_string(k) + " of " + std::to_string(count));
            scan.add(value);
        }
        print_answers(scan.finish());
    } catch (const std::bad_alloc&) {
        fail("out of memory");
    }
    return 0;
}
