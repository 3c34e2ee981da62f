/*
 * Runs a program as a child process and gathers its output, exit status or signal, and how far it
 * read its input. Standard output and error go to temporary files rather than pipes, so a child
 * that prints a lot cannot block while the parent waits for it. The files are read back only after
 * the child has ended. Words from TEST_PROGRAM_WRAPPER, if there are any, go before the program's
 * path, and the first word of the whole list is what gets executed.
 */
#include "run_program.hpp"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {
namespace {

// A pipe left open is the one way a program could wait forever; past this the child is killed
// and the run reported as timed out, so a hang fails the test instead of stalling the suite.
constexpr auto hang_limit = std::chrono::seconds(60);

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

File temporary_file()
{
    File file(std::tmpfile());
    if (!file)
        throw std::runtime_error("cannot make a temporary file");
    return file;
}

std::string contents(std::FILE* file)
{
    std::string text;
    std::rewind(file);
    char chunk[65536];
    while (const std::size_t got = std::fread(chunk, 1, sizeof chunk, file))
        text.append(chunk, got);
    return text;
}

void write_all(int fd, const std::string& data)
{
    // A write may take only part of the data, so the loop resumes after the bytes already taken.
    // An interrupted call took none and is simply repeated.
    std::size_t done = 0;
    while (done < data.size()) {
        const ssize_t put = ::write(fd, data.data() + done, data.size() - done);
        if (put < 0 && errno == EINTR)
            continue;
        if (put < 0)
            throw std::runtime_error("cannot write the child's input");
        done += static_cast<std::size_t>(put);
    }
}

// Only async-signal-safe calls between fork and exec.
[[noreturn]] void exec_child(const char* path, char* const argv[], int stdin_fd, int stdout_fd,
                             int stderr_fd, std::uint64_t address_space_limit)
{
    // A negative descriptor means that the child starts with that stream closed. The copies dup2
    // makes do not inherit close-on-exec, so they survive the exec while the pipe ends and the
    // /dev/full descriptor opened with O_CLOEXEC do not.
    if (stdin_fd >= 0)
        ::dup2(stdin_fd, STDIN_FILENO);
    else
        ::close(STDIN_FILENO);
    if (stdout_fd >= 0)
        ::dup2(stdout_fd, STDOUT_FILENO);
    else
        ::close(STDOUT_FILENO);
    ::dup2(stderr_fd, STDERR_FILENO);
    if (address_space_limit > 0) {
        const auto bytes = static_cast<rlim_t>(address_space_limit);
        const rlimit limit{bytes, bytes};
        ::setrlimit(RLIMIT_AS, &limit);
    }
    ::execvp(path, argv);
    ::_exit(127);
}

int wait_for(pid_t pid, bool& timed_out)
{
    const auto deadline = std::chrono::steady_clock::now() + hang_limit;
    int status = 0;
    // With WNOHANG, waitpid returns 0 while the child still runs, so this polls every 5 ms until
    // the deadline. After the kill, the second, blocking waitpid reaps the child and fills in
    // status.
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            timed_out = true;
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return status;
}

std::vector<std::string> wrapper_words()
{
    std::vector<std::string> words;
    std::istringstream wrapper(std::getenv("TEST_PROGRAM_WRAPPER") ? std::getenv("TEST_PROGRAM_WRAPPER") : "");
    for (std::string word; wrapper >> word;)
        words.push_back(word);
    return words;
}

}  // namespace

bool runs_wrapped() { return !wrapper_words().empty(); }

ProgramRun run_program(const std::string& path, const ProgramInput& input)
{
    std::vector<std::string> words = wrapper_words();
    words.push_back(path);
    words.insert(words.end(), input.args.begin(), input.args.end());
    std::vector<char*> argv;
    // These pointers lead into the strings of words, so the list must be complete before they are
    // taken and must not change until the exec.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    File stdin_file;
    int pipe_ends[2] = {-1, -1};
    int stdin_fd = -1;
    if (input.stdin_kind == StdinKind::file) {
        stdin_file = temporary_file();
        std::fwrite(input.data.data(), 1, input.data.size(), stdin_file.get());
        // The child reads the descriptor, not this FILE's buffer, so the data must be flushed to
        // the file and the offset put back to 0 before the fork.
        std::fflush(stdin_file.get());
        std::rewind(stdin_file.get());
        stdin_fd = ::fileno(stdin_file.get());
    } else if (input.stdin_kind == StdinKind::pipe_left_open) {
        if (::pipe2(pipe_ends, O_CLOEXEC) != 0)
            throw std::runtime_error("cannot make a pipe");
        stdin_fd = pipe_ends[0];
    }

    File out_file = temporary_file();
    File err_file = temporary_file();
    int stdout_fd = -1;
    int dev_full = -1;
    if (input.stdout_kind == StdoutKind::captured) {
        stdout_fd = ::fileno(out_file.get());
    } else if (input.stdout_kind == StdoutKind::dev_full) {
        dev_full = ::open("/dev/full", O_WRONLY | O_CLOEXEC);
        stdout_fd = dev_full;
    }

    std::fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid < 0)
        throw std::runtime_error("cannot fork");
    if (pid == 0)
        exec_child(words.front().c_str(), argv.data(), stdin_fd, stdout_fd, ::fileno(err_file.get()),
                   input.address_space_limit);

    ProgramRun run;
    if (input.stdin_kind == StdinKind::pipe_left_open) {
        ::close(pipe_ends[0]);
        write_all(pipe_ends[1], input.data);
    }
    const int status = wait_for(pid, run.timed_out);
    // The write end is closed only once the child has ended, so the child never sees an end of
    // input on this pipe.
    if (pipe_ends[1] >= 0)
        ::close(pipe_ends[1]);
    if (dev_full >= 0)
        ::close(dev_full);

    if (WIFEXITED(status))
        run.exit_status = WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        run.signal = WTERMSIG(status);
    // The child's standard input shared this open file, and with it the offset.
    if (input.stdin_kind == StdinKind::file)
        run.stdin_offset = ::lseek(stdin_fd, 0, SEEK_CUR);
    // The stream is empty unless standard output was captured, so out is then "" for a closed or
    // full one.
    run.out = contents(out_file.get());
    run.err = contents(err_file.get());
    return run;
}

}  // namespace testing_support
