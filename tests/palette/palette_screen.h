// A fixture for the palette editor's units: the library started without a
// display, `screen` a 640x480 memory bitmap filled with a colour nothing
// draws, an uninstalled pointing device in MOUSE and an empty MSG_Q.
#pragma once
#include <gtest/gtest.h>

#include <errno.h>
#include <stdlib.h>

#include <allegro.h>

#include <string>
#include <vector>

#include "messages.h"
#include "pointing.h"
#include "queue.h"

constexpr int UNTOUCHED = 77;

class PaletteScreen : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        static bool started = false;
        if (!started) {
            ASSERT_EQ(install_allegro(SYSTEM_NONE, &errno, atexit), 0);
            started = true;
        }
        set_color_depth(8);
    }

    void SetUp() override
    {
        canvas = create_bitmap(640, 480);
        ASSERT_NE(canvas, nullptr);
        clear_to_color(canvas, UNTOUCHED);
        screen = canvas;
        MOUSE = new POINTING_DEVICE;
        MSG_Q = new MSG_QUEUE;
    }

    void TearDown() override
    {
        delete MSG_Q;
        MSG_Q = nullptr;
        delete MOUSE;
        MOUSE = nullptr;
        screen = nullptr;
        destroy_bitmap(canvas);
    }

    static int pixel(int x, int y) { return ::getpixel(screen, x, y); }

    static int queued()
    {
        int n = 0;
        for (NEXUS* p = MSG_Q->PRIMUS; p; p = p->next)
            n++;
        return n;
    }

    // Counts the pixels of the rectangle whose colour differs from want(x, y),
    // and names the first of them.
    template <class F>
    static int mismatches(int x1, int y1, int x2, int y2, F want, std::string* first)
    {
        int wrong = 0;
        for (int y = y1; y <= y2; y++)
            for (int x = x1; x <= x2; x++) {
                int w = want(x, y);
                int got = pixel(x, y);
                if (got != w && wrong++ == 0)
                    *first = "(" + std::to_string(x) + "," + std::to_string(y) + ") is " +
                             std::to_string(got) + ", not " + std::to_string(w);
            }
        return wrong;
    }

    BITMAP* canvas = nullptr;
};

inline MSG mouseMessage(DWORD number, int x, int y)
{
    MSG m(0, number, 0, 0);
    m.time = 0;
    m.pt.x = x;
    m.pt.y = y;
    return m;
}
