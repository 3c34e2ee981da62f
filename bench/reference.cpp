// The reference, kept as the yardstick for stackscan's speed: stackscan's work done the plain
// way, one scanf("%d") per value, one printf("%d ") per answer, the values in one heap array
// and the positions in a std::stack.
#include <cstdio>
#include <memory>
#include <stack>

int main()
{
    std::stack<unsigned> pending;
    int count = 0;
    if (std::scanf("%d", &count) != 1 || count <= 0)
        return 0;
    const auto size = static_cast<unsigned>(count);
    const std::unique_ptr<int[]> values(new int[size]);
    for (unsigned k = 0; k < size; ++k)
        if (std::scanf("%d", &values[k]) != 1)
            return 1;

    for (unsigned i = 0; i + 1 < size; ++i) {
        pending.push(i);
        while (!pending.empty() && values[pending.top()] < values[i + 1]) {
            values[pending.top()] = values[i + 1];
            pending.pop();
        }
    }
    pending.push(size - 1);
    while (!pending.empty()) {
        values[pending.top()] = -1;
        pending.pop();
    }

    for (unsigned k = 0; k < size; ++k)
        std::printf("%d ", values[k]);
    return 0;
}
