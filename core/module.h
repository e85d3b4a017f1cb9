// A list of consoles that is itself a tree node.
#pragma once
#include "console.h"

class Module : public ROTI {
public:
    DWORD ID;
    char* NAME;
    DWORD active;  // read by neither pass
    HMODULE hMODULE;
    Coordinator* responder;
    Coordinator* reflexor;
    impulse* iStart;
    impulse* iStop;
    MSG_QUEUE* MSGQ;
    MSG* cMSG;

    Module(const char* n, DWORD id);
    Module(const Module&) = delete;  // a copy would free what the node owns twice
    Module& operator=(const Module&) = delete;
    void initialize(const char* n, DWORD id);
    void INITIALIZE();
    void SHUTDOWN();

    ~Module() override;
    virtual void start();
    virtual void stop();
    virtual void AddConsole(const char* text, DWORD id);

    void Respond(MSG* Msg);
    void Reflex();
};
