// Drawing on the library's screen with one current draw colour and one
// current fill colour shared by the whole program.
#pragma once

extern int myDrawColor;
extern int myFillStyle;
extern int myFillColor;
extern int DRAW_COLOR;  // the palette editor's plotting colour
extern int SOLID_FILL;

void setcolor(int aColor);
void setfillstyle(int fs, int fc);
void bar(int x1, int y1, int x2, int y2);
void rectangle(int x1, int y1, int x2, int y2);
void line(int x1, int y1, int x2, int y2);
void putpixel(int x, int y, unsigned char c);
int getpixel(int x, int y);
void outtextxy(int x, int y, const char* str);
void outtextxy(int x, int y, int num);
int textwidth(const char* str);
int textheight(const char* str);
int charwidth(char c);
void initgrafix();
void raisedbar(int x1, int y1, int x2, int y2, int c);
void loweredbar(int x1, int y1, int x2, int y2, int c);
