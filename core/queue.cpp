/*
 * Posted messages are copied into list nodes at the tail, so the sender may free its own as soon
 * as ADD_MESSAGE returns. Readers borrow the head through GET_PRIMUS_MESSAGE, which gives null on
 * an empty queue, and that pointer lasts until DELETE_MESSAGE frees the node.
 */
#include "queue.h"

MSG_QUEUE* MSG_Q = nullptr;

MSG_NODE::MSG_NODE() : pMSG(nullptr) {}

MSG_NODE::MSG_NODE(const MSG* i) : pMSG(nullptr)
{
    pMSG = new MSG;
    pMSG->copy(i);
}

MSG_NODE::~MSG_NODE()
{
    if (pMSG != nullptr)
        delete pMSG;
}

MSG_QUEUE::MSG_QUEUE() {}

MSG_QUEUE::~MSG_QUEUE()
{
    if (PRIMUS == nullptr)
        return;
    NEXUS* current = PRIMUS;
    while (current != nullptr) {
        // The link is read first because DELETE_MESSAGE frees the node that holds it.
        NEXUS* following = current->next;
        DELETE_MESSAGE(static_cast<MSG_NODE*>(current));
        current = following;
    }
}

void MSG_QUEUE::ADD_MESSAGE(const MSG* message)
{
    MSG_NODE* node = new MSG_NODE(message);
    PUT_MAXIMUS(node);
}

MSG* MSG_QUEUE::GET_PRIMUS_MESSAGE() const
{
    if (PRIMUS == nullptr)
        return nullptr;
    return static_cast<MSG_NODE*>(PRIMUS)->pMSG;
}

void MSG_QUEUE::DELETE_MESSAGE(MSG_NODE* p)
{
    if (p == nullptr)
        return;
    EXTRACT_NEXUS(p);
    delete p;
}

// MSG_Q starts null and must point to a queue before the first post.
void POST_MESSAGE(DWORD mhModule, DWORD mmessage, DWORD mwParam, DWORD mlParam, POINT mPoint)
{
    MSG* temporary = new MSG(mhModule, mmessage, mwParam, mlParam);
    temporary->pt = mPoint;
    temporary->time = 0;
    MSG_Q->ADD_MESSAGE(temporary);
    delete temporary;
}
