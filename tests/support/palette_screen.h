// A fixture for the palette editor's units: the library started without a
// display, `screen` a 640x480 memory bitmap filled with a colour nothing
// draws, an uninstalled pointing device in MOUSE and an empty MSG_Q.
#pragma once
#include <gtest/gtest.h>

#include <allegro.h>

#include "memory_screen.h"
#include "messages.h"
#include "msg_records.h"
#include "pixels.h"
#include "pointing.h"
#include "queue.h"

constexpr int UNTOUCHED = 77;

class PaletteScreen : public MemoryScreenOf<UNTOUCHED> {
protected:
    void SetUp() override
    {
        MemoryScreenOf<UNTOUCHED>::SetUp();
        MOUSE = new POINTING_DEVICE;
        MSG_Q = new MSG_QUEUE;
    }

    void TearDown() override
    {
        delete MSG_Q;
        MSG_Q = nullptr;
        delete MOUSE;
        MOUSE = nullptr;
        MemoryScreenOf<UNTOUCHED>::TearDown();
    }

    static int queued()
    {
        int n = 0;
        for (NEXUS* p = MSG_Q->PRIMUS; p; p = p->next)
            n++;
        return n;
    }
};
