/* The least any stackscan must do, as a yardstick for its speed: read all of standard input in
 * 256 KiB blocks, write and read back 4 bytes for each value the count on the first line
 * announces, and write as many bytes as were read. No parsing, answering or formatting. The
 * values' memory is mapped and asks for 2 MiB pages, as stackscan's does, so that both pay the
 * same for touching it. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <unistd.h>

enum { block_size = 1 << 18 };

int main(void)
{
    static char block[block_size];
    size_t total = 0;
    long count = -1;
    ssize_t got;
    while ((got = read(STDIN_FILENO, block, sizeof block)) > 0) {
        if (count < 0) {
            block[got < block_size ? got : block_size - 1] = '\0';
            count = strtol(block, NULL, 10);
        }
        total += (size_t)got;
    }
    if (count <= 0)
        return 0;

    const size_t bytes = (size_t)count * sizeof(unsigned);
    unsigned *values = mmap(NULL, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (values == MAP_FAILED)
        return 1;
    madvise(values, bytes, MADV_HUGEPAGE);
    for (long k = 0; k < count; ++k)
        values[k] = (unsigned)k;
    unsigned sum = 0;
    for (long k = 0; k < count; ++k)
        sum += values[k];
    munmap(values, bytes);

    memset(block, ' ', sizeof block);
    block[0] = (char)('0' + sum % 10);
    while (total > 0) {
        const size_t put = total < sizeof block ? total : sizeof block;
        if (write(STDOUT_FILENO, block, put) != (ssize_t)put)
            return 1;
        total -= put;
    }
    return 0;
}
