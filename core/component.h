// The leaf of the tree.
#pragma once
#include "flags.h"
#include "lists.h"
#include "messages.h"
#include "queue.h"
#include "reactions.h"

class Component : public NEXUS {
public:
    HMODULE hMODULE;
    DWORD ID;
    char* NAME;
    MSG_QUEUE* MSG_BIN;
    MSG* cMSG;
    Coordinator* reflexor;
    Coordinator* responder;

    Component(DWORD hMOD, const char* text, DWORD id);
    Component(const Component&) = delete;  // a copy would free what the node owns twice
    Component& operator=(const Component&) = delete;
    ~Component() override;

    void Respond(MSG* Msg);
    void Reflex();
    Component* operator++();
};
