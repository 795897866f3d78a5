// Decimal conversion of the position variables.
#include "menu/driver/driver.h"

#include <cstdint>

// The C library's atoi on a 32-bit int, kept to its low 16 bits, as the
// position variables were always read.  The sum runs in unsigned 32-bit
// arithmetic, so that a long row of digits wraps as the old conversion did
// instead of overflowing.
short Atoi(const char* text) {
    const char* p = text;
    while (*p == ' ' || (*p >= '\t' && *p <= '\r')) p++;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = (*p == '-');
        p++;
    }
    uint32_t value = 0;
    for (; *p >= '0' && *p <= '9'; p++) value = value * 10u + (uint32_t)(*p - '0');
    if (negative) value = 0u - value;
    return (short)(uint16_t)value;
}
