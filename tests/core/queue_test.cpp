/*
 * Checks the message record MSG and the queue that keeps messages in order of arrival. A message
 * enters through POST_MESSAGE or ADD_MESSAGE, is copied into a node's pMSG, and is read back at
 * the head or through the node. The fixture gives its tests a fresh global MSG_Q and nulls the
 * pointer afterwards; the tests of freeing use queues of their own.
 */
#include "queue.h"

#include <gtest/gtest.h>

#include <vector>

#include "msg_records.h"

namespace {

void expectSame(const MSG& a, const MSG& b)
{
    EXPECT_EQ(a.hModule, b.hModule);
    EXPECT_EQ(a.message, b.message);
    EXPECT_EQ(a.wParam, b.wParam);
    EXPECT_EQ(a.lParam, b.lParam);
    EXPECT_EQ(a.time, b.time);
    EXPECT_EQ(a.pt.x, b.pt.x);
    EXPECT_EQ(a.pt.y, b.pt.y);
}

TEST(MsgRecord, ConstructorsAndCopies)
{
    MSG d;
    EXPECT_EQ(d.hModule, 0u);
    EXPECT_EQ(d.message, 0u);
    EXPECT_EQ(d.wParam, 0u);
    EXPECT_EQ(d.lParam, 0u);

    MSG four(1, 2, 3, 4);
    EXPECT_EQ(four.hModule, 1u);
    EXPECT_EQ(four.message, 2u);
    EXPECT_EQ(four.wParam, 3u);
    EXPECT_EQ(four.lParam, 4u);

    const MSG src = makeMessage(7, 1100, 0xFFFFFFFFu, 5, POINT{-3, 12}, 9);
    MSG src2 = src;
    MSG dest = makeMessage(1, 1, 1, 1, POINT{1, 1}, 1);
    const MSG before = dest;

    // copy tells by its result whether it copied: 0 for a null source, with the destination
    // unchanged, and 1 otherwise.
    EXPECT_EQ(dest.copy(nullptr), 0);
    expectSame(dest, before);
    EXPECT_EQ(dest.copy(&src2), 1);
    expectSame(dest, src);

    MSG other = before;
    // copymessage gives no result; a null on either side leaves the other record as it was.
    copymessage(&src2, nullptr);
    copymessage(nullptr, &other);
    expectSame(other, before);
    copymessage(&src2, &other);
    expectSame(other, src);
}

int nodesFreed = 0;

// Queues delete their nodes through a base pointer, so the count also relies on the virtual
// destructor.
struct CountedNode : MSG_NODE {
    explicit CountedNode(MSG* m) : MSG_NODE(m) {}
    ~CountedNode() override { ++nodesFreed; }
};

struct MsgQueueTest : ::testing::Test {
    void SetUp() override { MSG_Q = new MSG_QUEUE; }
    void TearDown() override
    {
        delete MSG_Q;
        MSG_Q = nullptr;
    }
};

TEST_F(MsgQueueTest, PostingAppendsACopyInOrder)
{
    EXPECT_EQ(MSG_Q->GET_PRIMUS_MESSAGE(), nullptr);
    POINT p = {-5, 480};
    POST_MESSAGE(3, 1, 0xFFFFFFFEu, 7, p);
    p.x = 99;  // passed by value
    POST_MESSAGE(0, 2000, 1, 27, NULL_POINT);

    ASSERT_NE(MSG_Q->PRIMUS, nullptr);
    // Two distinct ends show that the second post made a node of its own.
    ASSERT_NE(MSG_Q->PRIMUS, MSG_Q->MAXIMUS);
    MSG* head = MSG_Q->GET_PRIMUS_MESSAGE();
    EXPECT_EQ(head, static_cast<MSG_NODE*>(MSG_Q->PRIMUS)->pMSG);
    // A posted message carries time 0; ADD_MESSAGE below keeps the time it was given.
    expectSame(*head, makeMessage(3, 1, 0xFFFFFFFEu, 7, POINT{-5, 480}, 0));
    expectSame(*static_cast<MSG_NODE*>(MSG_Q->MAXIMUS)->pMSG,
               makeMessage(0, 2000, 1, 27, NULL_POINT, 0));
    EXPECT_EQ(MSG_Q->GET_PRIMUS_MESSAGE(), head);  // reading changes nothing

    MSG_Q->DELETE_MESSAGE(static_cast<MSG_NODE*>(MSG_Q->PRIMUS));
    EXPECT_EQ(MSG_Q->PRIMUS, MSG_Q->MAXIMUS);
    EXPECT_EQ(MSG_Q->GET_PRIMUS_MESSAGE()->message, 2000u);
    MSG_Q->DELETE_MESSAGE(static_cast<MSG_NODE*>(MSG_Q->PRIMUS));
    EXPECT_EQ(MSG_Q->PRIMUS, nullptr);
    EXPECT_EQ(MSG_Q->MAXIMUS, nullptr);
    MSG_Q->DELETE_MESSAGE(nullptr);
    EXPECT_EQ(MSG_Q->GET_PRIMUS_MESSAGE(), nullptr);
}

TEST_F(MsgQueueTest, TheQueueKeepsItsOwnCopy)
{
    MSG* mine = new MSG(0, 1106, 2, 3);
    mine->time = 4;
    mine->pt = POINT{5, 6};
    MSG_Q->ADD_MESSAGE(mine);
    MSG* queued = MSG_Q->GET_PRIMUS_MESSAGE();
    EXPECT_NE(queued, mine);
    // The original is changed and then freed before the comparison, so a queue sharing any of it
    // would show.
    mine->message = 1;
    mine->pt.x = 0;
    delete mine;
    expectSame(*queued, makeMessage(0, 1106, 2, 3, POINT{5, 6}, 4));

    MSG_NODE bare;
    EXPECT_EQ(bare.pMSG, nullptr);
}

TEST(MsgQueue, DeletingTheQueueFreesWhatItHolds)
{
    MSG m = makeMessage(0, 1, 0, 0, NULL_POINT, 0);
    MSG_QUEUE* q = new MSG_QUEUE;
    for (int i = 0; i < 3; ++i)
        q->PUT_MAXIMUS(new CountedNode(&m));
    nodesFreed = 0;
    delete q;
    EXPECT_EQ(nodesFreed, 3);

    nodesFreed = 0;
    delete new MSG_QUEUE;
    EXPECT_EQ(nodesFreed, 0);

    // Deleting a node frees its message; the head's successor becomes head.
    MSG_QUEUE r;
    r.PUT_MAXIMUS(new CountedNode(&m));
    CountedNode* second = new CountedNode(&m);
    r.PUT_MAXIMUS(second);
    nodesFreed = 0;
    // Only the first node goes here; the second is freed with r.
    r.DELETE_MESSAGE(static_cast<MSG_NODE*>(r.PRIMUS));
    EXPECT_EQ(nodesFreed, 1);
    EXPECT_EQ(r.PRIMUS, second);
    EXPECT_EQ(second->previous, nullptr);
}

}  // namespace
