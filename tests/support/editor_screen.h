// The editor's loop phases on the memory screen: the globals that its
// start-up makes, `editor` set to the palette editor's settings, and the
// root DEVICE_MODULATOR holding the pointing device, as in the programs; a
// test appends the modules it needs. The tear-down frees what is left and
// nulls every global that pointed into the tree or at a message record, so
// that no later test meets freed objects.
#pragma once
#include "editor.h"
#include "keyboard.h"
#include "palette_screen.h"
#include "programs.h"

class EditorScreen : public PaletteScreen {
protected:
    void SetUp() override
    {
        PaletteScreen::SetUp();
        editor = &TEST_SETTINGS;
        DEVICE_MODULATOR = new Modulator("DEVICE_MODULATOR", 1);
        DEVICE_MODULATOR->PUT_MAXIMUS(MOUSE);
        oldmsg = new MSG;
        currentMSG = new MSG;
    }

    void TearDown() override
    {
        delete DEVICE_MODULATOR;  // null once an engine shut-down has freed it
        DEVICE_MODULATOR = nullptr;
        kb = nullptr;
        MOUSE = nullptr;
        PM = nullptr;
        delete oldmsg;
        oldmsg = nullptr;
        delete currentMSG;
        currentMSG = nullptr;
        PaletteScreen::TearDown();
    }
};
