#include "draw.h"

#include <allegro.h>

#include "itoa.h"

int myDrawColor = 0;
int myFillStyle = 0;
int myFillColor = 0;
int DRAW_COLOR = 0;
int SOLID_FILL = 1;

// The bevel's lit and shadowed edge colours.
static const int LIT_EDGE = 15;
static const int SHADOW_EDGE = 8;

void setcolor(int aColor) { myDrawColor = aColor; }

void setfillstyle(int fs, int fc)
{
    myFillStyle = fs;  // kept for callers; every fill is solid
    myFillColor = fc;
}

void bar(int x1, int y1, int x2, int y2) { ::rectfill(screen, x1, y1, x2, y2, myFillColor); }

void rectangle(int x1, int y1, int x2, int y2) { ::rect(screen, x1, y1, x2, y2, myDrawColor); }

void line(int x1, int y1, int x2, int y2) { line(screen, x1, y1, x2, y2, myDrawColor); }

void putpixel(int x, int y, unsigned char c) { putpixel(screen, x, y, c); }

int getpixel(int x, int y) { return getpixel(screen, x, y); }

void outtextxy(int x, int y, const char* str) { textout(screen, font, str, x, y, myDrawColor); }

void outtextxy(int x, int y, int num)
{
    char buffer[16];
    itoa(num, buffer, 10);
    outtextxy(x, y, buffer);
}

int textwidth(const char* str) { return text_length(font, str); }

int textheight(const char*) { return text_height(font); }

int charwidth(char c)
{
    char str[2] = {c, 0};
    return textwidth(str);
}

void initgrafix()
{
    set_color_depth(8);
    set_gfx_mode(GFX_SAFE, 640, 480, 0, 0);
}

// The frame of a bevelled bar: top row and left column in `first`, the
// rest of the bottom row and right column in `second`, then the inside.
static void bevelledbar(int x1, int y1, int x2, int y2, int c, int first, int second)
{
    setcolor(first);
    line(x1, y1, x2, y1);
    line(x1, y1, x1, y2);
    setcolor(second);
    line(x1 + 1, y2, x2, y2);
    line(x2, y1 + 1, x2, y2);
    setfillstyle(SOLID_FILL, c);
    bar(x1 + 1, y1 + 1, x2 - 1, y2 - 1);
}

void raisedbar(int x1, int y1, int x2, int y2, int c)
{
    bevelledbar(x1, y1, x2, y2, c, LIT_EDGE, SHADOW_EDGE);
}

void loweredbar(int x1, int y1, int x2, int y2, int c)
{
    bevelledbar(x1, y1, x2, y2, c, SHADOW_EDGE, LIT_EDGE);
}
