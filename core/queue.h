// The program's one first-in, first-out message queue.
#pragma once
#include "lists.h"
#include "messages.h"

class MSG_NODE : public NEXUS {
public:
    MSG* pMSG;  // owned copy

    MSG_NODE();
    explicit MSG_NODE(const MSG* i);
    MSG_NODE(const MSG_NODE&) = delete;  // a copy would free the same message twice
    MSG_NODE& operator=(const MSG_NODE&) = delete;
    ~MSG_NODE() override;
};

class MSG_QUEUE : public ROTI {
public:
    MSG_QUEUE();
    MSG_QUEUE(const MSG_QUEUE&) = delete;  // a copy would free the same nodes twice
    MSG_QUEUE& operator=(const MSG_QUEUE&) = delete;
    ~MSG_QUEUE() override;  // frees every queued message

    void ADD_MESSAGE(const MSG* message);
    MSG* GET_PRIMUS_MESSAGE() const;
    void DELETE_MESSAGE(MSG_NODE* p);
};

extern MSG_QUEUE* MSG_Q;

void POST_MESSAGE(DWORD mhModule, DWORD mmessage, DWORD mwParam, DWORD mlParam, POINT mPoint);
