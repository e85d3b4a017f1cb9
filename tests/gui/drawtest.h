// The fixture of the drawing tests: `screen` is a memory bitmap, with a
// second one to compare it with.
#pragma once

#include <gtest/gtest.h>

#include <errno.h>
#include <stdlib.h>

#include <allegro.h>

#include <string>

#include "draw.h"
#include "textbox.h"

// The drawing routines work on `screen`; here it is a 640x480 memory
// bitmap, so no display is needed.
class Draw : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
        set_color_depth(8);
        canvas = create_bitmap(640, 480);
        reference = create_bitmap(640, 480);
        ASSERT_NE(canvas, nullptr);
        ASSERT_NE(reference, nullptr);
        screen = canvas;
    }

    static void TearDownTestSuite()
    {
        screen = nullptr;
        destroy_bitmap(canvas);
        destroy_bitmap(reference);
    }

    void SetUp() override
    {
        clear_to_color(canvas, 0);
        clear_to_color(reference, 0);
        text_mode(-1);
        settextboxcolors(8, 7, 0);
        setcolor(0);
        setfillstyle(0, 0);
    }

    // Every pixel of the screen equals the reference's.
    static void expectScreenIsReference()
    {
        int wrong = 0;
        std::string first;
        for (int y = 0; y < 480; y++)
            for (int x = 0; x < 640; x++) {
                int got = ::getpixel(canvas, x, y);
                int want = ::getpixel(reference, x, y);
                if (got != want && wrong++ == 0)
                    first = "(" + std::to_string(x) + ", " + std::to_string(y) + ") is " +
                            std::to_string(got) + ", not " + std::to_string(want);
            }
        EXPECT_EQ(wrong, 0) << "first: " << first;
    }

    static void snapshotAsReference() { ::blit(canvas, reference, 0, 0, 0, 0, 640, 480); }

    inline static BITMAP* canvas = nullptr;
    inline static BITMAP* reference = nullptr;
};
