// Pixel checks on Allegro bitmaps that say which colour they found where.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

// The colour a pixel should have at (x, y).
using PixelRule = std::function<int(int x, int y)>;

struct Mismatches {
    long count = 0;
    std::string first;  // the first few, "at (x,y) found colour C, expected E"
};

// The pixels of `b` from (x1, y1) to (x2, y2), corners included, whose colour
// is not the one `want` gives.
Mismatches mismatches(BITMAP* b, int x1, int y1, int x2, int y2, const PixelRule& want);

// Passes when no pixel of the rectangle differs from `want`; a failure tells
// how many differ and names the first few.
::testing::AssertionResult pixelsAre(BITMAP* b, int x1, int y1, int x2, int y2,
                                     const PixelRule& want);
// The same over the whole bitmap.
::testing::AssertionResult pixelsAre(BITMAP* b, const PixelRule& want);
// Every pixel of `got` has the colour of the pixel at the same place in `want`.
::testing::AssertionResult sameBitmaps(BITMAP* got, BITMAP* want);

// A background in colours 16 to 215 that changes from each pixel to its
// neighbours, and never shows the outlines' and bevels' colours 0 to 15.
int backgroundPattern(int x, int y);
void paintBackground(BITMAP* b);
