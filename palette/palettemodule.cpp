/*
 * Paints a background strip, then builds, links, draws and activates one palette console at the
 * given corner.
 */
#include "palettemodule.h"

#include "draw.h"

PaletteModule::PaletteModule(int x, int y) : Module("Pallete", 10200), PC(nullptr)
{
    setfillstyle(SOLID_FILL, 8);
    bar(0, 400, 799, 599);
    PC = new PaletteConsole(hMODULE, x, y, 11000);
    PUT_PRIMUS(PC);
    PC->show();
    PC->active = 1;
}

PaletteModule::~PaletteModule() {}
