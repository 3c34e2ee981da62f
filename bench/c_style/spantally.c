/* spantally the plain C way, the yardstick for start-up: ten scanf("%f"), one printf("%d"). */
#include <stdio.h>

int main(void)
{
    float pairs[5][2];
    for (int k = 0; k < 5; ++k)
        if (scanf("%f %f", &pairs[k][0], &pairs[k][1]) != 2)
            return 1;

    float total = 0.0f;
    for (int k = 0; k < 5; ++k) {
        const float span = pairs[k][1] - pairs[k][0];
        if (span > 1.0f)
            total = (span >= 5.0f ? 4.0f : span) + total;
    }
    if (total >= 15.0f)
        total = (float)((double)total * 0.95);
    else if (total <= 4.0f)
        total = (float)((double)total * 1.05);
    total = 10000.0f * total;
    printf("%d", (int)total);
    return 0;
}
