#include "textbox.h"

#include <float.h>
#include <limits.h>

#include "draw.h"
#include "geometry.h"
#include "itoa.h"
#include "linewalk.h"

int TEXTBOX_TEXTCOLOR = 0;
int TEXTBOX_BARCOLOR = 7;
int TEXTBOX_BOXCOLOR = 8;

// fcvt gives at most 17 digits after the point; asking for more changes
// nothing, so the number text's room can be bounded for every double.
static const int MOST_DECIMALS = 17;
// Sign, every digit before the point of the largest double, the point,
// the decimals and the terminator.
static const int NUMBER_TEXT_SIZE = 1 + (DBL_MAX_10_EXP + 1) + 1 + MOST_DECIMALS + 1;

static char* numbertext(double num, char* buffer, int ndig)
{
    return dtoa(num, buffer, ndig < MOST_DECIMALS ? ndig : MOST_DECIMALS);
}

void settextboxcolors(int bx, int br, int tx)
{
    TEXTBOX_BOXCOLOR = bx;
    TEXTBOX_BARCOLOR = br;
    TEXTBOX_TEXTCOLOR = tx;
}

void textbox(int x, int y, const char* str)
{
    setcolor(TEXTBOX_BOXCOLOR);
    setfillstyle(SOLID_FILL, TEXTBOX_BARCOLOR);
    int w = textwidth(str);
    int h = textheight(str);
    bar(x, y, x + w + 6, y + h + 5);
    rectangle(x, y, x + w + 6, y + h + 5);
    setcolor(TEXTBOX_TEXTCOLOR);
    outtextxy(x + 3, y + 1, str);
}

void textbox(int x, int y, unsigned int num)
{
    char buffer[16];
    textbox(x, y, itoa(static_cast<int>(num), buffer, 10));
}

void textbox(int x, int y, unsigned char num)
{
    char buffer[16];
    textbox(x, y, itoa(num, buffer, 10));
}

void textbox(int x, int y, double num, int ndig)
{
    char buffer[NUMBER_TEXT_SIZE];
    textbox(x, y, numbertext(num, buffer, ndig));
}

void textbox(int x, int y, const char* str, double num, int ndig)
{
    char buffer[NUMBER_TEXT_SIZE];
    const char* number = numbertext(num, buffer, ndig);
    setcolor(TEXTBOX_BOXCOLOR);
    setfillstyle(SOLID_FILL, TEXTBOX_BARCOLOR);
    int wl = textwidth(str);
    int wn = textwidth(number);
    int h = textheight(str);
    bar(x, y, x + wl + wn + 6, y + h + 5);
    rectangle(x, y, x + wl + wn + 6, y + h + 5);
    setcolor(TEXTBOX_TEXTCOLOR);
    outtextxy(x + 3, y + 1, str);
    outtextxy(x + wl + 3, y + 1, number);
}

void outtextxy(int x, int y, double num) { outtextxy(x, y, num, 16); }

void outtextxy(int x, int y, double num, int ndig)
{
    char buffer[NUMBER_TEXT_SIZE];
    outtextxy(x, y, numbertext(num, buffer, ndig));
}

void outtextxy(int x, int y, String* str) { outtextxy(x, y, str->char_ptr); }

void outtextxy(int x, int y, String str) { outtextxy(x, y, str.char_ptr); }

// A side takes 33 bits and the product of two can pass even 64. A size
// beyond int is clamped to the nearest int rather than wrapped to a small one.
int imsize(int x1, int y1, int x2, int y2)
{
    long long width = static_cast<long long>(x2) - x1 + 1;
    long long height = static_cast<long long>(y2) - y1 + 1;
    long long size;
    if (__builtin_mul_overflow(width, height, &size) || __builtin_add_overflow(size, 4, &size))
        return (width < 0) == (height < 0) ? INT_MAX : INT_MIN;
    return clampedtoint(size);
}

// The border of the box in the order readers and writers share: the rows'
// pixels pair by pair, then the columns'; each corner comes twice.
template <typename Visit> static void walkbox(int x1, int y1, int x2, int y2, Visit visit)
{
    if (x1 > x2) {
        int t = x1;
        x1 = x2;
        x2 = t;
    }
    if (y1 > y2) {
        int t = y1;
        y1 = y2;
        y2 = t;
    }
    // Counted in 64 bits: an edge at INT_MAX must end its pass, not wrap.
    std::int64_t i = 0;
    for (std::int64_t x = x1; x <= x2; x++) {
        visit(static_cast<int>(x), y1, i++);
        visit(static_cast<int>(x), y2, i++);
    }
    for (std::int64_t y = y1; y <= y2; y++) {
        visit(x1, static_cast<int>(y), i++);
        visit(x2, static_cast<int>(y), i++);
    }
}

void getline(int x1, int y1, int x2, int y2, unsigned char* c)
{
    walkline(x1, y1, x2, y2, [c](int x, int y, std::int64_t i) {
        c[i] = static_cast<unsigned char>(getpixel(x, y));
    });
}

void setline(int x1, int y1, int x2, int y2, unsigned char* c)
{
    walkline(x1, y1, x2, y2, [c](int x, int y, std::int64_t i) { putpixel(x, y, c[i]); });
}

void getbox(int x1, int y1, int x2, int y2, unsigned char* c)
{
    walkbox(x1, y1, x2, y2, [c](int x, int y, std::int64_t i) {
        c[i] = static_cast<unsigned char>(getpixel(x, y));
    });
}

void setbox(int x1, int y1, int x2, int y2, unsigned char* c)
{
    walkbox(x1, y1, x2, y2, [c](int x, int y, std::int64_t i) { putpixel(x, y, c[i]); });
}
