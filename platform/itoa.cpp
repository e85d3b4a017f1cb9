#include "itoa.h"

char* itoa(int value, char* str, int radix)
{
    static const char digits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
    if (radix < 2 || radix > 36) {
        str[0] = 0;
        return str;
    }
    // Work on the magnitude as unsigned so the most negative int has one.
    unsigned int u = static_cast<unsigned int>(value);
    bool negative = radix == 10 && value < 0;
    if (negative)
        u = 0u - u;
    char rev[33];
    int n = 0;
    do {
        rev[n++] = digits[u % static_cast<unsigned int>(radix)];
        u /= static_cast<unsigned int>(radix);
    } while (u != 0);
    char* p = str;
    if (negative)
        *p++ = '-';
    while (n > 0)
        *p++ = rev[--n];
    *p = 0;
    return str;
}
