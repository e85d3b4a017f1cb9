#include <ostream>
#include <string>
#include <vector>

#include "coaster.h"
#include "draw.h"
#include "guitest.h"
#include "pixels.h"

namespace {

const int W = 40, H = 30;  // the coaster's size; it starts at 100,100

class CoasterTest : public MemoryScreen {
protected:
    Loop* loop = nullptr;
    Coaster* coaster = nullptr;

    void SetUp() override
    {
        MemoryScreen::SetUp();
        paintBackground(canvas);
        loop = new Loop;
        coaster = make(loop->module->hMODULE);
        loop->add(coaster);
        coaster->startMOUSE_MOVE_IMPULSES();
        coaster->show();
    }
    void TearDown() override
    {
        delete loop;
        MemoryScreen::TearDown();
    }
    virtual Coaster* make(DWORD hMOD) { return new Coaster(hMOD, 100, 100, W, H, "coaster", 7); }

    // The screen holds the background everywhere but the coaster at (l, t):
    // outline on its edge lines, the inside carried from its first place.
    void expectCoasterAt(int l, int t)
    {
        EXPECT_TRUE(pixelsAre(canvas, [&](int x, int y) {
            if (x < l || x >= l + W || y < t || y >= t + H)
                return backgroundPattern(x, y);
            bool edge = x == l || x == l + W - 1 || y == t || y == t + H - 1;
            return edge ? 15 : backgroundPattern(x - l + 100, y - t + 100);
        }));
    }
    void expectRect(int l, int t)
    {
        EXPECT_EQ(l, coaster->left);
        EXPECT_EQ(t, coaster->top);
        EXPECT_EQ(l + W - 1, coaster->right);
        EXPECT_EQ(t + H - 1, coaster->bottom);
    }
    void enterAndGrab(int x, int y)
    {
        loop->send(MOUSE_MOVE, x, y);
        loop->send(LBN_PRESS, x, y);
    }
};

TEST_F(CoasterTest, ShowDrawsAWhiteOutlineOnTheEdgeLines)
{
    expectCoasterAt(100, 100);
    EXPECT_EQ(15, myDrawColor);
}

TEST_F(CoasterTest, PressAndReleaseInPlaceChangeNothing)
{
    enterAndGrab(110, 110);
    expectCoasterAt(100, 100);
    loop->send(LBN_RELEASE, 110, 110);
    expectCoasterAt(100, 100);
    expectRect(100, 100);
    loop->send(MOUSE_MOVE, 300, 300);  // idle again: the move group hit-tests
    EXPECT_EQ(0u, coaster->MOUSE_REL);
}

struct DragCase {
    int x, y;  // release point; grabbed at 110,112, so the coaster goes to x-10, y-12
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.x << "," << c.y; }

class CoasterDragTest : public CoasterTest, public ::testing::WithParamInterface<DragCase> {};

TEST_P(CoasterDragTest, GrabDragAndDropLeaveTheBackgroundRestored)
{
    const DragCase c = GetParam();
    enterAndGrab(110, 112);
    loop->send(MOUSE_MOVE, 200, 250);
    expectCoasterAt(190, 238);
    expectRect(100, 100);  // the rectangle waits for the drop
    loop->post(MOUSE_MOVE, c.x, c.y);
    loop->post(LBN_RELEASE, c.x, c.y);
    loop->run();
    expectCoasterAt(c.x - 10, c.y - 12);
    expectRect(c.x - 10, c.y - 12);
    EXPECT_EQ(0u, coaster->LBN_PRESS_IN);
    loop->send(MOUSE_MOVE, c.x + 1, c.y + 1);  // the drag is over: this restores nothing
    expectCoasterAt(c.x - 10, c.y - 12);
}

INSTANTIATE_TEST_SUITE_P(CoasterPlaces, CoasterDragTest,
                         ::testing::Values(DragCase{130, 125},    // inside where it began
                                           DragCase{400, 300},    // far away
                                           DragCase{5, 3},        // past the top-left corner
                                           DragCase{630, 470}));  // past the bottom-right

// The grab offset is taken from the left edge across and from the top edge
// down: a coaster whose corner has two different coordinates lands where
// the pointer leaves it, its whole outline with it.
TEST_F(CoasterTest, GrabOffsetComesFromTheLeftAndTopEdges)
{
    Coaster* c = new Coaster(loop->module->hMODULE, 300, 50, W, H, "other", 8);
    loop->add(c);
    c->startMOUSE_MOVE_IMPULSES();
    c->show();
    loop->send(MOUSE_MOVE, 312, 57);
    loop->send(LBN_PRESS, 312, 57);
    loop->send(MOUSE_MOVE, 420, 207);
    loop->send(LBN_RELEASE, 420, 207);
    EXPECT_EQ(408, c->left);
    EXPECT_EQ(200, c->top);
    EXPECT_EQ(408 + W - 1, c->right);
    EXPECT_EQ(200 + H - 1, c->bottom);
    EXPECT_TRUE(pixelsAre(canvas, 400, 190, 460, 240, [](int x, int y) {
        const bool inside = x >= 408 && x < 408 + W && y >= 200 && y < 200 + H;
        const bool edge = x == 408 || x == 408 + W - 1 || y == 200 || y == 200 + H - 1;
        return !inside ? backgroundPattern(x, y)
               : edge  ? 15
                       : backgroundPattern(x - 408 + 300, y - 200 + 50);
    }));
}

// A release lost by the pointing device leaves the drag going on; a further
// press where the drag began must not grab again. The drag goes on and the
// next release drops as always.
struct SecondPressCase {
    int dragx, dragy;        // where the image stands when the second press comes
    int pressx, pressy;      // the second press, inside where the drag began
    int releasex, releasey;  // the release, after a move there
};
void PrintTo(const SecondPressCase& c, std::ostream* os)
{
    *os << "press " << c.pressx << "," << c.pressy << " release " << c.releasex << ","
        << c.releasey;
}

class CoasterSecondPressTest : public CoasterTest,
                               public ::testing::WithParamInterface<SecondPressCase> {};

TEST_P(CoasterSecondPressTest, APressDuringTheDragDoesNotGrabAgain)
{
    const SecondPressCase c = GetParam();
    enterAndGrab(110, 112);
    loop->send(MOUSE_MOVE, c.dragx, c.dragy);
    loop->send(LBN_PRESS, c.pressx, c.pressy);
    expectCoasterAt(c.dragx - 10, c.dragy - 12);
    expectRect(100, 100);
    loop->post(MOUSE_MOVE, c.releasex, c.releasey);
    loop->post(LBN_RELEASE, c.releasex, c.releasey);
    loop->run();
    expectCoasterAt(c.releasex - 10, c.releasey - 12);
    expectRect(c.releasex - 10, c.releasey - 12);
    loop->send(MOUSE_MOVE, c.releasex + 1, c.releasey + 1);  // idle again
    expectCoasterAt(c.releasex - 10, c.releasey - 12);
}

INSTANTIATE_TEST_SUITE_P(
    CoasterSecondPress, CoasterSecondPressTest,
    ::testing::Values(SecondPressCase{300, 200, 110, 112, 400, 300},  // image far away
                      SecondPressCase{115, 118, 130, 125, 120, 115},  // image overlapping
                      SecondPressCase{300, 200, 102, 128, 500, 400}));

// After a drop outside the first place, a release inside that follows a
// press elsewhere must not drop the coaster again.
TEST_F(CoasterTest, ReleaseAfterAPressElsewhereDoesNotDropAgain)
{
    enterAndGrab(110, 112);
    loop->send(LBN_RELEASE, 400, 300);
    expectCoasterAt(390, 288);
    EXPECT_EQ(0u, coaster->LBN_PRESS_IN);

    loop->send(MOUSE_MOVE, 600, 50);
    loop->send(LBN_PRESS, 600, 50);
    loop->send(MOUSE_MOVE, 400, 300);
    loop->send(LBN_RELEASE, 415, 305);
    expectCoasterAt(390, 288);
    expectRect(390, 288);
}

// A release outside with no grab before it (the button group is on, the
// leaving not yet completed) has nothing to drop.
TEST_F(CoasterTest, ReleaseOutsideWithoutAGrabMovesNothing)
{
    loop->send(MOUSE_MOVE, 110, 112);
    loop->post(LBN_RELEASE, 300, 300);
    loop->post(MOUSE_MOVE, 300, 300);
    loop->run();
    expectCoasterAt(100, 100);
    expectRect(100, 100);
}

TEST_F(CoasterTest, WithoutItsImagesTheCoasterDoesNotDrag)
{
    destroy_bitmap(coaster->FOREGROUND);
    coaster->FOREGROUND = nullptr;  // as when create_bitmap found no memory
    enterAndGrab(110, 112);
    loop->send(LBN_RELEASE, 120, 120);
    loop->send(LBN_PRESS, 110, 112);
    loop->send(MOUSE_MOVE, 200, 250);  // the move group still hit-tests
    EXPECT_EQ(0u, coaster->MOUSE_REL);
    loop->send(LBN_RELEASE, 200, 250);
    expectCoasterAt(100, 100);
    expectRect(100, 100);
}

// The drag step and the drop are virtual operations wherever the coaster
// itself calls them: a derived class sees its overrides run.
struct Overriding : Coaster {
    std::vector<std::string> calls;
    Overriding(DWORD hMOD) : Coaster(hMOD, 100, 100, W, H, "coaster", 7) {}
    void rspCOAST() override
    {
        calls.push_back("step");
        Coaster::rspCOAST();
    }
    void actionLBN_RELEASE_IN_LBN_PRESS_IN() override
    {
        calls.push_back("drop");
        Coaster::actionLBN_RELEASE_IN_LBN_PRESS_IN();
    }
};

class CoasterOverrideTest : public CoasterTest {
protected:
    Coaster* make(DWORD hMOD) override { return new Overriding(hMOD); }
    std::vector<std::string>& calls() { return static_cast<Overriding*>(coaster)->calls; }
};

TEST_F(CoasterOverrideTest, DragStepAndDropRunTheOverrides)
{
    enterAndGrab(110, 112);
    loop->send(MOUSE_MOVE, 200, 250);
    EXPECT_EQ((std::vector<std::string>{"step"}), calls());
    loop->send(LBN_RELEASE, 400, 300);  // outside where the drag began
    EXPECT_EQ((std::vector<std::string>{"step", "drop", "step"}), calls());
    expectCoasterAt(390, 288);
    expectRect(390, 288);
}

}  // namespace
