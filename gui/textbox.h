// Text boxes, number text and pixel runs over the drawing routines.
#pragma once
#include "text.h"

// Shares three colours among the text box routines; settextboxcolors changes them for later boxes.
extern int TEXTBOX_TEXTCOLOR;
extern int TEXTBOX_BARCOLOR;
extern int TEXTBOX_BOXCOLOR;

void settextboxcolors(int bx, int br, int tx);
void textbox(int x, int y, const char* str);
void textbox(int x, int y, unsigned int num);
void textbox(int x, int y, unsigned char num);
void textbox(int x, int y, double num, int ndig);
void textbox(int x, int y, const char* str, double num, int ndig);
void outtextxy(int x, int y, double num);
void outtextxy(int x, int y, double num, int ndig);
void outtextxy(int x, int y, String* str);
void outtextxy(int x, int y, String str);
// Width times height plus 4, both edges included: corners (0, 0) and (9, 4) give 54.
int imsize(int x1, int y1, int x2, int y2);
void getline(int x1, int y1, int x2, int y2, unsigned char* c);
void setline(int x1, int y1, int x2, int y2, unsigned char* c);
// The buffer needs two bytes per column and two per row: 30 for a 10 by 5 box.
void getbox(int x1, int y1, int x2, int y2, unsigned char* c);
void setbox(int x1, int y1, int x2, int y2, unsigned char* c);
