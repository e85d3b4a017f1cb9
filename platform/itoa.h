// Integer text as the DOS run-time library gave it.
#pragma once

// Writes value in the given radix (2 to 36) into str and yields str. In
// radix 10 a negative value gets a minus sign; str needs room for 12 bytes.
char* itoa(int value, char* str, int radix);
