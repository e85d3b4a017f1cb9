/*
 * Checks the palette console from its layout up to its behaviour in the running loop. The first
 * tests build the console or its module and read widget fields and pixels; the step cases send one
 * DEC or INC through a small tree. The hold tests put a FakeMouse ahead of the palette module, so
 * that a press travels from reflex to queue to button, and the held button then posts its own
 * steps. Cell 0 of the bar shows StartColor, which makes pixel (114, 105) a reading of the bar's
 * state.
 */
#include "paletteconsole.h"

#include "case_name.h"
#include "colorbar.h"
#include "draw.h"
#include "editor_screen.h"
#include "modulator.h"
#include "palette_screen.h"
#include "palettemodule.h"
#include "programs.h"
#include "pushbutton.h"

namespace {

using PaletteConsoleTest = PaletteScreen;

TEST_F(PaletteConsoleTest, BuildsThreeWidgetsInARowBarFirstAndDrawsNothing)
{
    PaletteConsole pc(3, 100, 100, 11000);
    EXPECT_EQ(pc.hMODULE, 3u);
    EXPECT_EQ(pc.ID, 11000u);
    EXPECT_STREQ(pc.NAME, "PaletteConsole");
    EXPECT_EQ((std::vector<int>{pc.left, pc.top, pc.right, pc.bottom}),
              (std::vector<int>{100, 100, 250, 119}));

    struct Want {
        MouseTrap* w;
        const char* name;
        DWORD id;
        int left, right;
    };
    // Listed in sibling order, which is not the order on screen: "<" is leftmost but last. The
    // buttons' identifiers are also the numbers of the messages they post.
    const Want wants[] = {{pc.CB, "ColorBar", 3, 110, 239},
                          {pc.incpb, ">", INC, 240, 249},
                          {pc.decpb, "<", DEC, 100, 109}};
    NEXUS* node = pc.PRIMUS;
    for (const Want& w : wants) {
        SCOPED_TRACE(w.name);
        // Stops the test at a wrong or null node, before next is read from it.
        ASSERT_EQ(node, static_cast<NEXUS*>(w.w));
        EXPECT_STREQ(w.w->NAME, w.name);
        EXPECT_EQ(w.w->ID, w.id);
        EXPECT_EQ(w.w->hMODULE, 3u);
        EXPECT_EQ(w.w->left, w.left);
        EXPECT_EQ(w.w->right, w.right);
        EXPECT_EQ(w.w->top, 100);
        EXPECT_EQ(w.w->bottom, 119);
        node = node->next;
    }
    EXPECT_EQ(node, nullptr);
    EXPECT_EQ(pc.MAXIMUS, static_cast<NEXUS*>(pc.decpb));
    EXPECT_TRUE(pixelsAre(screen, 0, 0, 639, 479, [](int, int) { return UNTOUCHED; }));
}

TEST_F(PaletteConsoleTest, ModuleDrawsTheStripAndTheConsoleAtItsCorner)
{
    PaletteModule pm(TEST_SETTINGS.consoleLeft, TEST_SETTINGS.consoleTop);
    EXPECT_STREQ(pm.NAME, "Pallete");
    EXPECT_EQ(pm.ID, 10200u);
    ASSERT_EQ(pm.PRIMUS, static_cast<NEXUS*>(pm.PC));
    EXPECT_EQ(pm.PC->next, nullptr);
    EXPECT_EQ(pm.PC->active, 1u);
    EXPECT_EQ(pm.PC->hMODULE, pm.hMODULE);
    EXPECT_EQ(pm.PC->left, 100);
    EXPECT_EQ(pm.PC->top, 100);

    // Starts at row 399 to catch a strip that begins one row early.
    EXPECT_TRUE(
        pixelsAre(screen, 0, 399, 639, 479, [](int, int y) { return y >= 400 ? 8 : UNTOUCHED; }));
    // Cells 0 and 15, the raised buttons' right columns, and column 250 that
    // no widget covers.
    EXPECT_EQ(pixel(111, 101), 0);
    EXPECT_EQ(pixel(231, 109), 15);
    EXPECT_EQ(pixel(239, 101), 15);
    // Rows 100 and 119 are left out: a button's top row and its bottom-right corner are not drawn,
    // as buttonLook describes.
    for (int y = 101; y <= 118; y++) {
        EXPECT_EQ(pixel(109, y), 0) << y;
        EXPECT_EQ(pixel(249, y), 0) << y;
        EXPECT_EQ(pixel(250, y), UNTOUCHED) << y;
    }
    EXPECT_EQ(pixel(101, 101), 15);  // raised: lit top-left
    EXPECT_EQ(pixel(241, 101), 15);
    EXPECT_EQ(pixel(243, 118), 8);  // raised: shadowed bottom
}

TEST_F(PaletteConsoleTest, ModuleBelowTheScreenDrawsOnlyTheStrip)
{
    PaletteModule pm(ENGINE_SETTINGS.consoleLeft, ENGINE_SETTINGS.consoleTop);
    // The bar starts 10 columns into the console, so 510 means a corner at column 500.
    EXPECT_EQ(pm.PC->CB->left, 510);
    EXPECT_TRUE(
        pixelsAre(screen, 0, 0, 639, 479, [](int, int y) { return y >= 400 ? 8 : UNTOUCHED; }));
}

// DEC and INC travel through a real tree, addressed to the palette module.
struct StepCase {
    const char* name;
    int start;
    DWORD message;
    int expect;
};

class PaletteConsoleStep : public PaletteScreen, public ::testing::WithParamInterface<StepCase> {};

TEST_P(PaletteConsoleStep, StepsWithinBoundsAndRedrawsOnlyOnChange)
{
    const StepCase& c = GetParam();
    Modulator root("DEVICE_MODULATOR", 1);
    PaletteModule* pm = new PaletteModule(100, 100);
    root.PUT_MAXIMUS(pm);
    ColorBar* cb = pm->PC->CB;
    // Setting the field draws nothing, so the bar still shows the colours from 0 to 15 that it was
    // built with.
    cb->StartColor = c.start;
    ::putpixel(screen, 114, 105, UNTOUCHED);  // a mark in cell 0

    MSG m = makeMessage(pm->hMODULE, c.message);
    root.Respond(&m);

    EXPECT_EQ(cb->StartColor, c.expect);
    EXPECT_EQ(pixel(114, 105), c.expect == c.start ? UNTOUCHED : c.expect);
    // Cell 15 shows StartColor + 15, wrapped to a byte: a step from 243 to 244 gives 259, which is
    // 3. Without a redraw it keeps its first colour, 15.
    EXPECT_EQ(pixel(235, 105), c.expect == c.start ? 15 : (c.expect + 15) & 0xFF);
    EXPECT_EQ(queued(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PaletteConsoleStep,
    ::testing::Values(StepCase{"IncFrom0", 0, INC, 1}, StepCase{"DecFrom5", 5, DEC, 4},
                      StepCase{"DecAt0", 0, DEC, 0}, StepCase{"IncFrom243", 243, INC, 244},
                      StepCase{"IncAt244", 244, INC, 244},
                      StepCase{"OtherNumber", 7, LBN_PRESS, 7}),
    caseName);

// Stands in for the pointing device: one module ahead of the palette module
// whose reflex posts the message it is given, as a reading would.
class FakeMouse : public Module {
public:
    DWORD pending = 0;
    MSG next;

    // The reflex watches pending through its address and runs post when it is 1.
    FakeMouse() : Module("MOUSE", 1000) { reflexor->MakeReflex(&pending, 1, PMF(FakeMouse::post)); }
    void post()
    {
        // Cleared so that one feed posts one message; left at 1, it would post again in each pass.
        pending = 0;
        POST_MESSAGE(0, next.message, 0, 0, next.pt);
    }
    // Holds a single message: a second feed before the next reflex pass replaces the first.
    void feed(DWORD number, int x, int y)
    {
        next = mouseMessage(number, x, y);
        pending = 1;
    }
};

// The console inside the editor's own loop phases.
class PaletteConsoleHold : public EditorScreen {
protected:
    void SetUp() override
    {
        EditorScreen::SetUp();
        fake = new FakeMouse;
        PM = new PaletteModule(editor->consoleLeft, editor->consoleTop);
        // The fake goes in before PM, so that its message is queued ahead of a step that a held
        // button posts in the same pass.
        DEVICE_MODULATOR->PUT_MAXIMUS(fake);
        DEVICE_MODULATOR->PUT_MAXIMUS(PM);
        status = 1;
    }

    // One reflex phase and, when something is queued, one dispatch phase.
    void iterate()
    {
        status = process_action();
        if (status == 2)
            status = process_message();
        // ASSERT_EQ needs a void function, hence the result in status. A failure leaves only this
        // function, not the loop that calls it.
        ASSERT_EQ(status, 1);
    }
    void settle()
    {
        // A dispatched message counts as queued until the next reflex phase, so this runs until it
        // is dropped too. A held button refills the queue in each pass; the limit of 20 ends the
        // loop then.
        for (int i = 0; i < 20 && (MSG_Q->PRIMUS || fake->pending); i++)
            iterate();
        iterate();
    }
    void enter(int x, int y)
    {
        fake->feed(MOUSE_MOVE, x, y);
        settle();
    }

    FakeMouse* fake = nullptr;
};

TEST_F(PaletteConsoleHold, ClickOnIncReleasedInTheFirstReflexPassRaisesByTwo)
{
    ColorBar* cb = PM->PC->CB;
    enter(245, 110);
    fake->feed(LBN_PRESS, 245, 110);
    iterate();  // the press is posted and dispatched
    ASSERT_EQ(PM->PC->incpb->LBN_PRESS_IN, 1u);
    EXPECT_EQ(pixel(241, 101), 8);  // drawn pressed
    fake->feed(LBN_RELEASE, 245, 110);
    settle();
    // The pass that posts the release still finds the button held and posts one INC; the total of
    // 2 shows that the release adds another.
    EXPECT_EQ(cb->StartColor, 2);
    EXPECT_EQ(PM->PC->incpb->LBN_PRESS_IN, 0u);
    EXPECT_EQ(pixel(241, 101), 15);  // raised again
    EXPECT_EQ(pixel(114, 105), 2);
}

TEST_F(PaletteConsoleHold, HoldingIncStopsAt244AndHoldingDecReturnsTo0)
{
    ColorBar* cb = PM->PC->CB;
    enter(245, 110);
    fake->feed(LBN_PRESS, 245, 110);
    iterate();
    for (int i = 0; i < 100; i++)
        iterate();
    // About one step per pass, so near 100 here; the bounds are loose but exclude a stop at 244.
    // The 200 passes that follow are more than enough to reach it.
    EXPECT_GT(cb->StartColor, 90);
    EXPECT_LT(cb->StartColor, 244);
    for (int i = 0; i < 200; i++)
        iterate();
    EXPECT_EQ(cb->StartColor, 244);
    EXPECT_LE(queued(), 1);  // one step posted, one dispatched, per pass
    fake->feed(LBN_RELEASE, 245, 110);
    settle();
    EXPECT_EQ(cb->StartColor, 244);
    EXPECT_EQ(pixel(114, 105), 244);

    // The pointer has to enter a button before the press, as at the start of the test.
    enter(104, 110);  // leaves ">", enters "<"
    fake->feed(LBN_PRESS, 104, 110);
    iterate();
    // 300 passes exceed the 244 steps down to 0, so the last ones try the lower bound.
    for (int i = 0; i < 300; i++)
        iterate();
    EXPECT_EQ(cb->StartColor, 0);
    EXPECT_EQ(queued(), 1);  // still posting DEC at 0, to no effect
    fake->feed(LBN_RELEASE, 104, 110);
    settle();
    EXPECT_EQ(cb->StartColor, 0);
    EXPECT_EQ(PM->PC->decpb->LBN_PRESS_IN, 0u);
    EXPECT_EQ(pixel(114, 105), 0);
}

// While "<" or ">" is held, each reflex pass posts the button's identifier to
// the palette module with the pointer's place at that moment.
struct HeldCase {
    const char* name;
    int x;  // inside the button
    DWORD message;
};

class PaletteConsoleHeld : public PaletteConsoleHold,
                           public ::testing::WithParamInterface<HeldCase> {};

TEST_P(PaletteConsoleHeld, EachStepCarriesThePointersPlace)
{
    const HeldCase& c = GetParam();
    enter(c.x, 110);
    fake->feed(LBN_PRESS, c.x, 110);
    iterate();
    for (int y = 105; y <= 107; y++) {
        // One column from the press and still inside the button (105 or 246), with a new row each
        // pass, so a remembered point would show.
        MOUSE->pdPOINT = POINT{c.x + 1, y};
        status = process_action();
        ASSERT_EQ(status, 2);
        // The message dispatched before has been dropped and exactly one step posted in its place.
        ASSERT_EQ(queued(), 1);
        const MSG* m = MSG_Q->GET_PRIMUS_MESSAGE();
        EXPECT_EQ(m->message, c.message);
        EXPECT_EQ(m->hModule, PM->hMODULE);
        EXPECT_EQ(m->wParam, 0u);
        EXPECT_EQ(m->lParam, 0u);
        EXPECT_EQ(m->time, 0u);
        EXPECT_EQ(m->pt.x, c.x + 1);
        EXPECT_EQ(m->pt.y, y);
        // Dispatched so that the next reflex phase drops it and the count is 1 again.
        status = process_message();
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, PaletteConsoleHeld,
                         ::testing::Values(HeldCase{"Dec", 104, DEC}, HeldCase{"Inc", 245, INC}),
                         caseName);

}  // namespace
