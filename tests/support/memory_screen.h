// Allegro without a display, and a memory bitmap in place of the screen.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

// Starts the library without a display once per process; yields whether it
// started.
bool startAllegroWithoutDisplay();

// `screen` is a 640x480 8-bit memory bitmap, made for each test and filled
// with `Paper`, so that what a routine leaves undrawn can be told apart.
template <int Paper> class MemoryScreenOf : public ::testing::Test {
protected:
    static constexpr int paper = Paper;
    BITMAP* canvas = nullptr;

    void SetUp() override
    {
        ASSERT_TRUE(startAllegroWithoutDisplay());
        set_color_depth(8);
        canvas = create_bitmap(640, 480);
        ASSERT_NE(canvas, nullptr);
        clear_to_color(canvas, paper);
        screen = canvas;
        text_mode(-1);
    }

    void TearDown() override
    {
        screen = nullptr;
        if (canvas != nullptr)
            destroy_bitmap(canvas);
        canvas = nullptr;
    }

    static int pixel(int x, int y) { return ::getpixel(screen, x, y); }
};
