// The fixture of the drawing tests: `screen` is a memory bitmap cleared to
// 0, with a second one to compare it with.
#pragma once

#include <allegro.h>

#include "draw.h"
#include "memory_screen.h"
#include "pixels.h"
#include "textbox.h"

class Draw : public MemoryScreenOf<0> {
protected:
    void SetUp() override
    {
        MemoryScreenOf<0>::SetUp();
        reference = create_bitmap(640, 480);
        ASSERT_NE(reference, nullptr);
        clear_to_color(reference, 0);
        settextboxcolors(8, 7, 0);
        setcolor(0);
        setfillstyle(0, 0);
    }

    void TearDown() override
    {
        if (reference != nullptr)
            destroy_bitmap(reference);
        reference = nullptr;
        MemoryScreenOf<0>::TearDown();
    }

    // Every pixel of the screen equals the reference's.
    void expectScreenIsReference() { EXPECT_TRUE(sameBitmaps(canvas, reference)); }

    void snapshotAsReference() { ::blit(canvas, reference, 0, 0, 0, 0, 640, 480); }

    BITMAP* reference = nullptr;
};
