#include "colorbar.h"

#include "case_name.h"
#include "draw.h"
#include "palette_screen.h"

namespace {

using ColorBarTest = PaletteScreen;

// What a bar at (L, T) with first colour s leaves on the screen; pixels
// outside it keep UNTOUCHED, and so does the swatch until a click.
int barPixel(int L, int T, int s, int x, int y)
{
    const int R = L + 129, B = T + 19;
    if (x < L || x > R || y < T || y > B)
        return UNTOUCHED;
    if (y == T || y == B)
        return 0;
    if (y <= T + 9) {
        if (x == L)
            return 0;
        int cell = x >= L + 121 ? 15 : (x - L - 1) / 8;
        return (s + cell) & 0xFF;  // an 8-bit screen keeps the low byte
    }
    return (x == L || x == R) ? 0 : UNTOUCHED;
}

TEST_F(ColorBarTest, ConstructionSetsDrawColourAndDrawsNothing)
{
    DRAW_COLOR = 3;
    ColorBar bar(3, 110, 100, 3);
    EXPECT_EQ(bar.StartColor, 0);
    EXPECT_EQ(DRAW_COLOR, 15);
    EXPECT_EQ(bar.right, 239);
    EXPECT_EQ(bar.bottom, 119);
    EXPECT_STREQ(bar.NAME, "ColorBar");
    EXPECT_TRUE(pixelsAre(screen, 0, 0, 639, 479, [](int, int) { return UNTOUCHED; }));
}

class ColorBarShow : public PaletteScreen, public ::testing::WithParamInterface<int> {};

TEST_P(ColorBarShow, DrawsOutlineAndCellsPixelForPixel)
{
    const int start = GetParam();
    ColorBar bar(3, 110, 100, 3);
    bar.StartColor = start;
    bar.show();
    EXPECT_TRUE(pixelsAre(screen, 105, 95, 245, 125,
                          [&](int x, int y) { return barPixel(110, 100, start, x, y); }));
    // Spot checks in the terms of a person reading the table.
    EXPECT_EQ(pixel(111, 101), start & 0xFF);
    EXPECT_EQ(pixel(118, 109), start & 0xFF);
    EXPECT_EQ(pixel(119, 101), (start + 1) & 0xFF);
    EXPECT_EQ(pixel(230, 105), (start + 14) & 0xFF);
    EXPECT_EQ(pixel(239, 105), (start + 15) & 0xFF);  // cell 15 covers the right outline
    EXPECT_EQ(pixel(239, 110), 0);
}

INSTANTIATE_TEST_SUITE_P(StartColors, ColorBarShow, ::testing::Values(0, 100, 244),
                         ::testing::PrintToStringParamName());

struct PickCase {
    const char* name;
    POINT press;
    POINT release;
    POINT pointer;  // the pointing device's position at the release
    int paint;      // colour put under the pointer first, or -1
    int expect;     // the drawing colour afterwards
    bool swatch;    // whether the swatch is painted
};

class ColorBarPick : public PaletteScreen, public ::testing::WithParamInterface<PickCase> {};

TEST_P(ColorBarPick, ReleaseAfterPressInsidePicksThePixelUnderThePointer)
{
    const PickCase& c = GetParam();
    ColorBar bar(3, 110, 100, 3);
    bar.show();
    bar.startMOUSE_MOVE_IMPULSES();
    MSG move = mouseMessage(MOUSE_MOVE, 150, 105);
    bar.Respond(&move);
    bar.Reflex();  // the button responses come on

    if (c.paint >= 0)
        ::putpixel(screen, c.pointer.x, c.pointer.y, c.paint);
    MSG press = mouseMessage(LBN_PRESS, c.press.x, c.press.y);
    bar.Respond(&press);
    MOUSE->pdPOINT = c.pointer;
    MSG release = mouseMessage(LBN_RELEASE, c.release.x, c.release.y);
    bar.Respond(&release);

    EXPECT_EQ(DRAW_COLOR, c.expect);
    EXPECT_TRUE(pixelsAre(screen, 111, 110, 238, 118,
                          [&](int, int) { return c.swatch ? c.expect : UNTOUCHED; }));
    // The cells, the outline and the first colour stay; nothing is posted.
    EXPECT_TRUE(pixelsAre(screen, 110, 100, 239, 109,
                          [](int x, int y) { return barPixel(110, 100, 0, x, y); }));
    EXPECT_EQ(bar.StartColor, 0);
    EXPECT_EQ(queued(), 0);
    // The swatch stays inside the outline: the frame around it and the
    // screen around the bar keep their colours.
    EXPECT_TRUE(pixelsAre(screen, 105, 95, 245, 125, [&](int x, int y) {
        const bool inSwatch = x >= 111 && x <= 238 && y >= 110 && y <= 118;
        return inSwatch && c.swatch ? c.expect : barPixel(110, 100, 0, x, y);
    }));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ColorBarPick,
    ::testing::Values(
        PickCase{"OnCell9", {150, 105}, {186, 105}, {186, 105}, -1, 9, true},
        PickCase{"PointerMovedOffTheBar", {150, 105}, {186, 105}, {400, 300}, 42, 42, true},
        PickCase{"UnpaintedSwatch", {150, 105}, {150, 114}, {150, 114}, -1, UNTOUCHED, true},
        PickCase{"ReleaseOnLeftOutline", {150, 105}, {110, 105}, {110, 105}, -1, 15, false},
        PickCase{"ReleaseOnBottomRow", {150, 105}, {150, 119}, {150, 119}, -1, 15, false},
        PickCase{"PressOnTopRow", {150, 100}, {150, 105}, {150, 105}, -1, 15, false}),
    caseName);

}  // namespace
