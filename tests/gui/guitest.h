// Shared pieces of the widget and device tests: a memory bitmap in place of
// the screen, and a small tree driven the way the programs' main loop drives
// theirs.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <vector>

#include "memory_screen.h"
#include "modulator.h"
#include "pointing.h"
#include "queue.h"

// `screen` is a memory bitmap filled with `paper`, 99.
using MemoryScreen = MemoryScreenOf<99>;

// Root > module > console, with the pointing device appended to the root as
// the programs do (constructed, never installed). The phases are those of the
// main loop: a reflex phase removes the message dispatched before it and
// runs one reflex pass; a dispatch phase copies the queue's head into a
// record and hands it to the root, leaving the head queued.
struct Loop {
    Modulator* root;
    Module* module;
    Console* console;
    std::vector<MSG> dispatched;  // every record handed to the root, in order
    bool headDispatched = false;

    Loop()
    {
        MSG_Q = new MSG_QUEUE;
        root = new Modulator("ROOT", 1);
        MOUSE = new POINTING_DEVICE;
        module = new Module("WIDGETS", 10);
        console = new Console(module->hMODULE, "CONSOLE", 20);
        module->PUT_MAXIMUS(console);
        root->PUT_MAXIMUS(MOUSE);
        root->PUT_MAXIMUS(module);
    }

    ~Loop()
    {
        delete root;  // frees the pointing device with the rest of the tree
        MOUSE = nullptr;
        delete MSG_Q;
        MSG_Q = nullptr;
    }

    void add(Component* c) { console->PUT_MAXIMUS(c); }

    void reflex()
    {
        if (headDispatched) {
            MSG_Q->DELETE_MESSAGE(static_cast<MSG_NODE*>(MSG_Q->PRIMUS));
            headDispatched = false;
        }
        root->Reflex();
    }

    bool dispatch()
    {
        if (MSG_Q->PRIMUS == nullptr)
            return false;
        MSG record;
        record.copy(MSG_Q->GET_PRIMUS_MESSAGE());
        dispatched.push_back(record);
        root->Respond(&record);
        headDispatched = true;
        return true;
    }

    // Alternates the phases until the queue is empty, ending on a reflex pass.
    void run()
    {
        reflex();
        while (dispatch())
            reflex();
    }

    static void post(DWORD message, int x, int y)
    {
        POINT p = {x, y};
        POST_MESSAGE(0, message, 0, 0, p);
    }

    // One reading's worth of messages, then the loop until it is quiet.
    void send(DWORD message, int x, int y)
    {
        post(message, x, y);
        run();
    }

    int count(DWORD message) const
    {
        int n = 0;
        for (const MSG& m : dispatched)
            if (m.message == message)
                n++;
        return n;
    }
};
