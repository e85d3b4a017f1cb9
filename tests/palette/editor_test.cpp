/*
 * Drives the editor's loop by hand, process_action for the reflex phase and process_message for
 * the dispatch phase, and checks the queue, the screen and the globals after them. The tests
 * mostly post straight into MSG_Q and read the drawing back from the memory bitmap. A dispatched
 * message stays at the head of the queue until the next process_action, so a test that dispatches
 * twice runs that phase in between. Several suites repeat their steps under TEST_SETTINGS and
 * ENGINE_SETTINGS, which differ in colour wrap, readout and shut-down.
 */
#include "editor.h"

#include <vector>

#include "case_name.h"
#include "draw.h"
#include "editor_screen.h"
#include "keyboard.h"
#include "programs.h"

namespace {

// A module that records the wParam of every message 77 it receives, and
// tells when it is freed.
class Recorder : public Module {
public:
    // Kept in order of dispatch with repeats, so that one comparison shows a lost, doubled or
    // reordered message.
    std::vector<DWORD> seen;
    // Must outlive the module: the destructor writes through it, which can be as late as the
    // fixture's TearDown.
    bool* freed;

    explicit Recorder(bool* f) : Module("Recorder", 5), freed(f)
    {
        responder->MakeResponse(77, PMF(Recorder::rsp));
    }
    ~Recorder() override { *freed = true; }
    void rsp() { seen.push_back(cMSG->wParam); }
};

class EditorLoop : public EditorScreen {
protected:
    void SetUp() override
    {
        // Has to come first, as it creates the DEVICE_MODULATOR that takes the recorder.
        EditorScreen::SetUp();
        recorder = new Recorder(&freed);
        DEVICE_MODULATOR->PUT_MAXIMUS(recorder);
        // These globals outlive a test. From 0, the first reflex phase and the first dispatch each
        // draw colour 1, which the colour checks count from.
        reflextoggle = 0;
        respondtoggle = 0;
        myMouseFlags = 0;
    }
    void post(DWORD number, DWORD w) { POST_MESSAGE(0, number, w, 0, NULL_POINT); }
    // One turn of the loop: the dispatch runs only when the reflex phase reports 2, a message
    // waiting. The result is that of the last phase run.
    int iterate()
    {
        int s = process_action();
        if (s == 2)
            s = process_message();
        return s;
    }

    Recorder* recorder = nullptr;
    bool freed = false;
};

TEST_F(EditorLoop, DispatchesEachMessageOnceInOrderAndRemovesItInTheNextReflexPhase)
{
    // As if posted by the reflex pass of the phase before.
    post(77, 1);
    post(77, 2);
    post(77, 3);
    EXPECT_EQ(process_message(), 1);
    EXPECT_EQ(currentMSG->wParam, 1u);
    EXPECT_EQ(queued(), 3);  // the dispatched head stays queued
    // Drops message 1, whose dispatch is over, keeps its record in oldmsg and reports 2 because
    // two messages still wait.
    EXPECT_EQ(process_action(), 2);
    EXPECT_EQ(queued(), 2);
    EXPECT_EQ(oldmsg->wParam, 1u);
    EXPECT_EQ(hasoldmessage, 1);
    EXPECT_EQ(process_message(), 1);
    // Message 2 has just been dispatched: the first turn drops it and dispatches 3, the second
    // drops 3, and the rest run on an empty queue.
    for (int i = 0; i < 5; i++)
        iterate();
    EXPECT_EQ(recorder->seen, (std::vector<DWORD>{1, 2, 3}));
    EXPECT_EQ(queued(), 0);
    EXPECT_EQ(process_action(), 1);
    EXPECT_EQ(hasoldmessage, 0);
}

// Both settings reach 255 and part at the next phase, where one starts again at 1 and the other
// passes through 0.
struct SquareCase {
    const EditorSettings* settings;
    int at255;  // the reflex square's colour in the 255th and 256th phases
    int at256;
};

class EditorSquares : public EditorLoop, public ::testing::WithParamInterface<SquareCase> {};

TEST_P(EditorSquares, ReflexSquareCyclesAndDispatchSquareNeverShows0)
{
    editor = GetParam().settings;
    for (int i = 1; i <= 254; i++) {
        process_action();
        ASSERT_EQ(pixel(75, 25), i);
    }
    EXPECT_EQ(pixel(25, 25), UNTOUCHED);  // nothing dispatched yet
    process_action();
    EXPECT_EQ(pixel(75, 25), GetParam().at255);
    process_action();
    EXPECT_EQ(pixel(75, 25), GetParam().at256);
    EXPECT_EQ(pixel(51, 0), GetParam().at256);
    EXPECT_EQ(pixel(100, 50), GetParam().at256);
    EXPECT_EQ(pixel(101, 50), UNTOUCHED);
    // Columns 51 to 100, rows 0 to 50, and nothing around them.
    EXPECT_TRUE(pixelsAre(screen, 0, 0, 110, 60, [](int x, int y) {
        return x >= 51 && x <= 100 && y <= 50 ? GetParam().at256 : UNTOUCHED;
    }));

    // The dispatch square counts separately: it starts at 1 although 256 reflex phases have run.
    // Message 255 paints 255 and message 256 paints 1, under both settings.
    for (int i = 1; i <= 256; i++) {
        post(77, i);
        process_message();
        ASSERT_EQ(pixel(25, 25), i <= 255 ? i : 1);
        process_action();
    }
    EXPECT_EQ(pixel(0, 0), 1);
    EXPECT_EQ(pixel(50, 50), 1);
    // The dispatch square beside it: columns 0 to 50, the same rows.
    const int reflexColour = pixel(75, 25);
    // The reflex colour is sampled because it depends on the settings, so this checks that the
    // square is uniform, not which colour it has.
    EXPECT_TRUE(pixelsAre(screen, 0, 0, 110, 60, [&](int x, int y) {
        return y > 50 || x > 100 ? UNTOUCHED : x <= 50 ? 1 : reflexColour;
    }));
}

INSTANTIATE_TEST_SUITE_P(Programs, EditorSquares,
                         ::testing::Values(SquareCase{&TEST_SETTINGS, 255, 1},
                                           SquareCase{&ENGINE_SETTINGS, 255, 0}),
                         [](const ::testing::TestParamInfo<SquareCase>& i) {
                             // SquareCase has no name field for caseName to read, so the settings
                             // supply it.
                             return std::string(i.param.settings->name);
                         });

TEST_F(EditorLoop, ReadoutShowsTheLatestFlagsOnlyWhereAsked)
{
    // The expected picture is drawn with the same font on a second bitmap, then compared pixel by
    // pixel.
    BITMAP* want = create_bitmap(640, 480);
    clear_to_color(want, UNTOUCHED);
    // A transparent background, so that only the glyphs differ from UNTOUCHED.
    text_mode(-1);
    textout(want, font, "2", 200, 200, 1);
    textout(want, font, "mouseaction", 210, 200, 1);
    textout(want, font, "2", 200, 210, 1);

    myMouseFlags = 2;
    process_action();
    post(77, 0);
    process_message();
    EXPECT_EQ(mymouseaction, 2);
    EXPECT_TRUE(pixelsAre(screen, 190, 190, 320, 230,
                          [&](int x, int y) { return ::getpixel(want, x, y); }));
    destroy_bitmap(want);

    clear_to_color(screen, UNTOUCHED);
    editor = &ENGINE_SETTINGS;
    // myMouseFlags is still 2, so a 0 after the dispatch shows that these settings do not copy it.
    mymouseaction = 0;
    // Also drops the message dispatched above, so that the next post is at the head.
    process_action();
    post(77, 0);
    process_message();
    EXPECT_EQ(mymouseaction, 0);
    EXPECT_TRUE(pixelsAre(screen, 190, 190, 320, 230, [](int, int) { return UNTOUCHED; }));
}

TEST_F(EditorLoop, LeftPressPlotsTheLowByteOfTheDrawingColourAtThePointerNow)
{
    DRAW_COLOR = 0x1F3;
    // The pointer and the message's own point differ, so the plotted pixel tells which one is
    // used.
    MOUSE->pdPOINT = POINT{300, 479};
    POST_MESSAGE(0, LBN_PRESS, 0, 0, POINT{10, 10});
    EXPECT_EQ(process_message(), 1);
    EXPECT_EQ(pixel(300, 479), 0xF3);
    EXPECT_EQ(pixel(10, 10), 1);  // only the dispatch square there

    POST_MESSAGE(0, LBN_RELEASE, 0, 0, POINT{300, 300});
    MOUSE->pdPOINT = POINT{300, 300};
    // The release waits behind the press; dropping the press lets the next dispatch take the
    // release.
    process_action();
    process_message();
    EXPECT_EQ(pixel(300, 300), UNTOUCHED);
}

struct ExitCase {
    const EditorSettings* settings;
    bool freesTree;
};

class EditorExit : public EditorLoop, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(EditorExit, EscapeEndsTheDispatchPhaseAndShutDownFreesTheQueue)
{
    editor = GetParam().settings;
    KEY_DEVICE* keys = new KEY_DEVICE;  // inactive: it reads no key
    kb = keys;
    DEVICE_MODULATOR->PUT_MAXIMUS(keys);
    PM = new PaletteModule(editor->consoleLeft, editor->consoleTop);
    DEVICE_MODULATOR->PUT_MAXIMUS(PM);

    POST_MESSAGE(0, KEY_PRESS, 0x3b, 27, NULL_POINT);
    keys->AsciiChar = 'a';  // the last key read decides, not the message
    EXPECT_EQ(process_message(), 1);
    process_action();
    POST_MESSAGE(0, KEY_PRESS, 0x1e, 'a', NULL_POINT);
    keys->AsciiChar = 27;
    EXPECT_EQ(process_message(), 3);

    post(77, 9);  // still queued at shut-down
    // Cleared so that the 1 expected below has to come from destruct.
    done = 0;
    MOUSE->On = 1;  // the pointer on the screen, as after its install
    MOUSE->VISIBLE = 1;
    EXPECT_EQ(destruct(), 0);
    // MOUSE is null once the tree is freed, so VISIBLE can be read only in the other case.
    if (!GetParam().freesTree) {
        EXPECT_EQ(MOUSE->VISIBLE, 0);  // taken off the screen
    }
    EXPECT_EQ(done, 1);
    EXPECT_EQ(MSG_Q, nullptr);
    // Set by the recorder's destructor; a tree that is kept is freed later by EditorScreen's
    // TearDown.
    EXPECT_EQ(freed, GetParam().freesTree);
    EXPECT_EQ(DEVICE_MODULATOR == nullptr, GetParam().freesTree);
    // Nothing is left pointing into a freed tree.
    EXPECT_EQ(kb == nullptr, GetParam().freesTree);
    EXPECT_EQ(MOUSE == nullptr, GetParam().freesTree);
    EXPECT_EQ(PM == nullptr, GetParam().freesTree);
}

INSTANTIATE_TEST_SUITE_P(Programs, EditorExit,
                         ::testing::Values(ExitCase{&TEST_SETTINGS, false},
                                           ExitCase{&ENGINE_SETTINGS, true}),
                         [](const ::testing::TestParamInfo<ExitCase>& i) {
                             return std::string(i.param.settings->name);
                         });

// Only a dispatched left press plots, in both programs: the other mouse
// messages and the palette console's steps leave the pixel at the pointer.
struct PlotCase {
    const char* name;
    DWORD message;
    bool plots;
};

class EditorPlot : public EditorLoop, public ::testing::WithParamInterface<PlotCase> {};

TEST_P(EditorPlot, OnlyALeftPressPlotsAtThePointer)
{
    DRAW_COLOR = 15;
    // Both programs share one screen and queue, so each pass has to restore the pixel and drop its
    // message.
    for (const EditorSettings* program : {&TEST_SETTINGS, &ENGINE_SETTINGS}) {
        SCOPED_TRACE(program->name);
        editor = program;
        // Pointer and message agree here, so a plot at either would show. The point is clear of
        // both squares and the readout.
        MOUSE->pdPOINT = POINT{300, 300};
        POST_MESSAGE(0, GetParam().message, 0, 0, POINT{300, 300});
        EXPECT_EQ(process_message(), 1);
        EXPECT_EQ(pixel(300, 300), GetParam().plots ? 15 : UNTOUCHED);
        ::putpixel(screen, 300, 300, UNTOUCHED);
        process_action();  // removes the dispatched message
    }
}

INSTANTIATE_TEST_SUITE_P(Messages, EditorPlot,
                         ::testing::Values(PlotCase{"LeftPress", LBN_PRESS, true},
                                           PlotCase{"RightPress", RBN_PRESS, false},
                                           PlotCase{"LeftRelease", LBN_RELEASE, false},
                                           PlotCase{"RightRelease", RBN_RELEASE, false},
                                           PlotCase{"Move", MOUSE_MOVE, false},
                                           PlotCase{"Dec", DEC, false},
                                           PlotCase{"Inc", INC, false}),
                         caseName);

}  // namespace
