// The module "Pallete": the grey strip and the palette console.
#pragma once
#include "module.h"
#include "paletteconsole.h"

class PaletteModule : public Module {
public:
    PaletteConsole* PC;

    // The program chooses the console's corner.
    PaletteModule(int x, int y);
    ~PaletteModule() override;
};
