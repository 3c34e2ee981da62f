/* stackscan the plain C way, the yardstick for start-up: scanf("%d") per value, printf("%d ")
 * per answer, the values and the stack of waiting positions in two malloc'd arrays. */
#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    int count = 0;
    if (scanf("%d", &count) != 1 || count <= 0)
        return 0;
    int *values = malloc(sizeof *values * (size_t)count);
    int *pending = malloc(sizeof *pending * (size_t)count);
    if (values == NULL || pending == NULL)
        return 1;
    for (int k = 0; k < count; ++k)
        if (scanf("%d", &values[k]) != 1)
            return 1;

    int top = 0;
    for (int i = 0; i + 1 < count; ++i) {
        pending[top++] = i;
        while (top > 0 && values[pending[top - 1]] < values[i + 1])
            values[pending[--top]] = values[i + 1];
    }
    pending[top++] = count - 1;
    while (top > 0)
        values[pending[--top]] = -1;

    for (int k = 0; k < count; ++k)
        printf("%d ", values[k]);
    free(pending);
    free(values);
    return 0;
}
