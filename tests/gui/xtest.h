// Allegro with a real display (a private Xvfb started by with-xvfb), its
// keyboard driver, and the devices in a root as the programs set them up.
#pragma once

#include <allegro.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "keyboard.h"
#include "modulator.h"
#include "pointing.h"
#include "queue.h"

class XDevices : public ::testing::Test {
protected:
    Modulator* root = nullptr;
    std::vector<MSG> posted;  // messages taken off the queue, in order

    void SetUp() override
    {
        ASSERT_EQ(0, install_allegro(SYSTEM_AUTODETECT, &errno, atexit));
        set_color_depth(8);
        ASSERT_EQ(0, set_gfx_mode(GFX_SAFE, 640, 480, 0, 0));
        MSG_Q = new MSG_QUEUE;
        root = new Modulator("DEVICE_MODULATOR", 1);
        kb = new KEY_DEVICE;
        MOUSE = new POINTING_DEVICE;
        root->PUT_MAXIMUS(kb);
        root->PUT_MAXIMUS(MOUSE);
        kb->active = 1;
        MOUSE->active = 1;
    }

    void TearDown() override
    {
        if (MOUSE != nullptr && MOUSE->On == 1)
            MOUSE->hide();
        mouse_callback = nullptr;
        delete root;
        kb = nullptr;
        MOUSE = nullptr;
        delete MSG_Q;
        MSG_Q = nullptr;
    }

    // One reflex pass; the messages it posted move from the queue to `posted`.
    // Yields how many there were.
    int pass()
    {
        root->Reflex();
        int n = 0;
        while (MSG_Q->PRIMUS != nullptr) {
            posted.push_back(*MSG_Q->GET_PRIMUS_MESSAGE());
            MSG_Q->DELETE_MESSAGE(static_cast<MSG_NODE*>(MSG_Q->PRIMUS));
            n++;
        }
        return n;
    }

    // Calls `step` every few milliseconds until `done` holds or 5 s pass.
    static bool until(const std::function<bool()>& done, const std::function<void()>& step)
    {
        auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (!done()) {
            if (std::chrono::steady_clock::now() > end)
                return false;
            step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }

    static void xdotool(const char* args)
    {
        std::string command = std::string("xdotool ") + args;
        ASSERT_EQ(0, std::system(command.c_str())) << command;
    }
};
