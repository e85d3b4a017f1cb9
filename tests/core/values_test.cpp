#include "flags.h"
#include "geometry.h"

#include <gtest/gtest.h>

#include <limits.h>

#include <type_traits>

namespace {

static_assert(sizeof(WORD) == 4 && std::is_unsigned<WORD>::value, "WORD is 32 bits");
static_assert(sizeof(BYTE) == 1 && std::is_unsigned<BYTE>::value, "BYTE is 8 bits");
static_assert(std::is_same<WORD, WPARAM>::value && std::is_same<DWORD, HMODULE>::value, "");

TEST(GeometryRect, ConstructionFromCornerAndSize)
{
    RECT r(10, 20, 5, 3);
    EXPECT_EQ(r.left, 10);
    EXPECT_EQ(r.top, 20);
    EXPECT_EQ(r.right, 14);
    EXPECT_EQ(r.bottom, 22);

    r.move(-3, 4);
    EXPECT_EQ(r.left, 7);
    EXPECT_EQ(r.right, 11);
    EXPECT_EQ(r.top, 24);
    EXPECT_EQ(r.bottom, 26);

    r.setpoints(5, 6, 7, 8);
    EXPECT_EQ(r.left, 5);
    EXPECT_EQ(r.top, 6);
    EXPECT_EQ(r.right, 7);
    EXPECT_EQ(r.bottom, 8);
}

struct Hit {
    int x, y, inside;
};

TEST(GeometryRect, HitTestIsStrictOnAllFourEdges)
{
    RECT r(10, 20, 5, 3);
    const Hit hits[] = {
        {11, 21, 1}, {13, 21, 1},               // inside
        {10, 21, 0}, {14, 21, 0},               // left and right edge
        {12, 20, 0}, {12, 22, 0},               // top and bottom edge
        {12, 25, 0}, {9, 21, 0},  {15, 21, 0},  // outside
    };
    for (const Hit& h : hits) {
        POINT p = {h.x, h.y};
        EXPECT_EQ(r.pointinrect(&p), h.inside) << h.x << "," << h.y;
    }

    RECT around(-10, -10, 21, 21);
    POINT origin = {0, 0}, corner = {-10, -10}, near = {-9, -9};
    EXPECT_EQ(around.pointinrect(&origin), 1);
    EXPECT_EQ(around.pointinrect(&corner), 0);
    EXPECT_EQ(around.pointinrect(&near), 1);
}

TEST(GeometryRect, NarrowRectanglesHoldAtMostTheirCentre)
{
    RECT wide2(0, 0, 2, 10), high2(0, 0, 10, 2), three(0, 0, 3, 3);
    int inside2 = 0, inside3 = 0;
    for (int x = -1; x <= 11; ++x)
        for (int y = -1; y <= 11; ++y) {
            POINT p = {x, y};
            inside2 += wide2.pointinrect(&p) + high2.pointinrect(&p);
            if (three.pointinrect(&p)) {
                ++inside3;
                EXPECT_EQ(x, 1);
                EXPECT_EQ(y, 1);
            }
        }
    EXPECT_EQ(inside2, 0);
    EXPECT_EQ(inside3, 1);
}

// A corner and size whose sum passes INT_MAX still give the edge when the
// edge itself fits.
TEST(GeometryRect, EdgesAtTheLimitsOfInt)
{
    struct Run {
        int first, size, last;
    };
    const Run runs[] = {
        {INT_MAX, 1, INT_MAX},
        {1, INT_MAX, INT_MAX},
        {INT_MAX / 2 + 1, INT_MAX / 2 + 1, INT_MAX},
        {INT_MAX, 0, INT_MAX - 1},
        {INT_MIN, 1, INT_MIN},
        {INT_MIN, INT_MAX, -2},
        {1, INT_MIN, INT_MIN},  // a size below 1 as well
    };
    for (const Run& c : runs) {
        RECT across(c.first, 0, c.size, 1), down(0, c.first, 1, c.size);
        EXPECT_EQ(across.left, c.first);
        EXPECT_EQ(across.right, c.last) << c.first << " + " << c.size;
        EXPECT_EQ(across.bottom, 0);
        EXPECT_EQ(down.top, c.first);
        EXPECT_EQ(down.bottom, c.last) << c.first << " + " << c.size;
        EXPECT_EQ(down.right, 0);
    }

    RECT corner(INT_MAX - 2, INT_MAX - 2, 3, 3);
    POINT centre = {INT_MAX - 1, INT_MAX - 1};
    EXPECT_EQ(corner.pointinrect(&centre), 1);
}

// An edge that would lie past the limits of int stops at the limit nearest
// to it, on the side it lies, instead of wrapping to the far side.
TEST(GeometryRect, EdgesPastTheLimitsOfIntAreClamped)
{
    struct Run {
        int first, size, last;
    };
    const Run runs[] = {
        {INT_MAX, 2, INT_MAX},        // one past
        {INT_MAX, INT_MAX, INT_MAX},  // as far past as a size can take it
        {INT_MIN, 0, INT_MIN},        // an empty run from the lowest column
        {INT_MIN, INT_MIN, INT_MIN},  // as far below as a size can take it
        {-5, INT_MIN, INT_MIN},
    };
    for (const Run& c : runs) {
        RECT across(c.first, 0, c.size, 1), down(0, c.first, 1, c.size);
        EXPECT_EQ(across.left, c.first);
        EXPECT_EQ(across.right, c.last) << c.first << " + " << c.size;
        EXPECT_EQ(down.top, c.first);
        EXPECT_EQ(down.bottom, c.last) << c.first << " + " << c.size;
    }

    // Clamped, a rectangle keeps to its side of the limit: a tall one still
    // holds its rows below it, an empty one holds nothing (wrapped, the one
    // would hold no row and the other every row).
    RECT tall(0, 2, 3, INT_MAX), low(0, INT_MIN, 3, 0);
    POINT high = {1, INT_MAX - 1}, bottom = {1, INT_MIN + 1};
    EXPECT_EQ(tall.pointinrect(&high), 1);
    EXPECT_EQ(low.pointinrect(&bottom), 0);
}

// move shifts each edge exactly while it fits, and clamps it where it would
// pass a limit; the edges that fit keep their place.
TEST(GeometryRect, MoveAtTheLimitsOfInt)
{
    struct Edges {
        int l, t, r, b;
    };
    struct Move {
        Edges from;
        int dx, dy;
        Edges to;
    };
    const int X = INT_MAX, N = INT_MIN;
    const Move moves[] = {
        {{X - 4, X - 4, X, X}, 1, 1, {X - 3, X - 3, X, X}},
        {{N, N, N + 4, N + 4}, -1, -1, {N, N, N + 3, N + 3}},
        {{X - 4, 0, X, 4}, X, N, {X, N, X, N + 4}},
        {{N, X - 4, N + 4, X}, N, X, {N, X, N, X}},
        {{N, N, X, X}, X, N, {-1, N, X, -1}},
        {{X - 1, N + 1, X, N + 2}, N, X, {-2, 0, -1, 1}},  // exact: every edge fits
        {{X, X, X, X}, 0, 0, {X, X, X, X}},
    };
    for (const Move& m : moves) {
        RECT r(0, 0, 1, 1);
        r.setpoints(m.from.l, m.from.t, m.from.r, m.from.b);
        r.move(m.dx, m.dy);
        EXPECT_EQ(r.left, m.to.l) << m.from.l << " + " << m.dx;
        EXPECT_EQ(r.right, m.to.r) << m.from.r << " + " << m.dx;
        EXPECT_EQ(r.top, m.to.t) << m.from.t << " + " << m.dy;
        EXPECT_EQ(r.bottom, m.to.b) << m.from.b << " + " << m.dy;
    }
}

TEST(GeometryPoint, CopyToAndNullPoint)
{
    POINT a = {3, -4}, b = {9, 9};
    a.COPY_TO(&b);
    EXPECT_EQ(b.x, 3);
    EXPECT_EQ(b.y, -4);
    EXPECT_EQ(NULL_POINT.x, 0);
    EXPECT_EQ(NULL_POINT.y, 0);
}

// NULL_POINT is const: reading and hit-testing it must not need a writable point.
TEST(GeometryPoint, NullPointCopiesAndHitTests)
{
    POINT p = {7, 8};
    NULL_POINT.COPY_TO(&p);
    EXPECT_EQ(p.x, 0);
    EXPECT_EQ(p.y, 0);

    const RECT around(-1, -1, 3, 3), beside(0, 0, 3, 3);
    EXPECT_EQ(around.pointinrect(&NULL_POINT), 1);
    EXPECT_EQ(beside.pointinrect(&NULL_POINT), 0);
}

TEST(FlagBits, GetSetAndResetBits)
{
    FLAG f = {1};
    EXPECT_EQ(f.getbit(0), 1);
    EXPECT_EQ(f.getbit(1), 0);

    FLAG top = {0x80000000u};
    EXPECT_EQ(top.getbit(31), 1);
    EXPECT_EQ(top.getbit(30), 0);

    FLAG s = {0};
    s.setbit(4);
    EXPECT_EQ(s.flag, 16u);
    s.setbit(4);
    EXPECT_EQ(s.flag, 16u);
    s.setbit(31);
    EXPECT_EQ(s.flag, 0x80000010u);

    s.resetbit(4);
    EXPECT_EQ(s.flag, 0x80000000u);
    s.resetbit(4);  // already clear
    EXPECT_EQ(s.flag, 0x80000000u);
    s.resetbit(31);
    EXPECT_EQ(s.flag, 0u);
}

// Other tests of this binary may have issued handles already, so only steps
// are checked here; the first values are checked in a binary of their own.
TEST(HandleSteps, EachCounterStepsByOneOnItsOwn)
{
    HMODULE m1 = GetModuleHandle();
    HCONSOLE c1 = GetConsoleHandle();
    HMODULE m2 = GetModuleHandle();
    HCOMPONENT k1 = GetComponentHandle();
    HCONSOLE c2 = GetConsoleHandle();
    EXPECT_EQ(m2, m1 + 1);
    EXPECT_EQ(c2, c1 + 1);
    EXPECT_EQ(SYSTEM_MODULE_COUNT, m2);
    EXPECT_EQ(SYSTEM_CONSOLE_COUNT, c2);
    EXPECT_EQ(SYSTEM_COMPONENT_COUNT, k1);
}

}  // namespace
