// A list of components that is itself a tree node.
#pragma once
#include "component.h"

class Console : public ROTI {
public:
    HMODULE hMODULE;
    DWORD ID;
    char* NAME;
    DWORD active;  // read by neither pass
    MSG* cMSG;
    Coordinator* responder;
    Coordinator* reflexor;
    impulse* iStart;
    impulse* iStop;
    MSG_QUEUE* MSGQ;

    Console(DWORD hMOD, const char* n, DWORD id);
    Console(const Console&) = delete;  // a copy would free what the node owns twice
    Console& operator=(const Console&) = delete;
    void initialize(DWORD hMOD, const char* n, DWORD id);

    ~Console() override;
    virtual void start();
    virtual void stop();
    virtual void AddComponent(DWORD hMOD, const char* text, DWORD id);
    virtual void Respond(MSG* Msg);
    virtual void Reflex();
};
