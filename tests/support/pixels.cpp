/*
 * Compares bitmaps with a colour rule and turns the differences into readable test failures. The
 * checks all end in mismatches, which scans row by row: the whole-bitmap form supplies the
 * corners, and sameBitmaps supplies a rule that reads the other bitmap.
 */
#include "pixels.h"

namespace {
const int REPORTED = 5;  // mismatches named in a report
}

Mismatches mismatches(BITMAP* b, int x1, int y1, int x2, int y2, const PixelRule& want)
{
    Mismatches m;
    for (int y = y1; y <= y2; y++)
        for (int x = x1; x <= x2; x++) {
            int expected = want(x, y);
            int found = ::getpixel(b, x, y);
            if (found == expected)
                continue;
            // Counting goes on after the text stops growing: with 8 mismatches, the first five are
            // named and count ends at 8.
            if (m.count++ < REPORTED)
                m.first += (m.first.empty() ? "at (" : "; at (") + std::to_string(x) + "," +
                           std::to_string(y) + ") found colour " + std::to_string(found) +
                           ", expected " + std::to_string(expected);
        }
    return m;
}

::testing::AssertionResult pixelsAre(BITMAP* b, int x1, int y1, int x2, int y2,
                                     const PixelRule& want)
{
    Mismatches m = mismatches(b, x1, y1, x2, y2, want);
    if (m.count == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << m.count << " pixels of (" << x1 << "," << y1 << ")-(" << x2 << "," << y2
           << ") differ: " << m.first << (m.count > REPORTED ? "; ..." : "");
}

::testing::AssertionResult pixelsAre(BITMAP* b, const PixelRule& want)
{
    return pixelsAre(b, 0, 0, b->w - 1, b->h - 1, want);
}

::testing::AssertionResult sameBitmaps(BITMAP* got, BITMAP* want)
{
    // Without this, a larger `want` could pass with its extra pixels never looked at.
    if (got->w != want->w || got->h != want->h)
        return ::testing::AssertionFailure() << "a bitmap of " << got->w << "x" << got->h
                                             << ", expected " << want->w << "x" << want->h;
    return pixelsAre(got, [want](int x, int y) { return ::getpixel(want, x, y); });
}

// One step right adds 3 and one step down adds 5, modulo 200, so neighbours differ. At (50, 10)
// the sum is 200, which wraps to colour 16.
int backgroundPattern(int x, int y) { return 16 + (x * 3 + y * 5) % 200; }

void paintBackground(BITMAP* b)
{
    for (int y = 0; y < b->h; y++)
        for (int x = 0; x < b->w; x++)
            ::putpixel(b, x, y, backgroundPattern(x, y));
}
