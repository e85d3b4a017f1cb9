// The root of the tree: a list of modules, handle 0, the only node that routes.
#pragma once
#include "module.h"

class Modulator : public ROTI {
public:
    DWORD ID;
    char* NAME;
    DWORD active;
    HMODULE hMODULE;  // always 0
    DWORD handleholder;
    Coordinator* responder;
    Coordinator* reflexor;
    impulse* iStart;
    impulse* iStop;
    MSG_QUEUE* MSGQ;
    MSG* cMSG;

    Modulator(const char* n, DWORD id);
    Modulator(const Modulator&) = delete;  // a copy would free what the node owns twice
    Modulator& operator=(const Modulator&) = delete;
    void initialize(const char* n, DWORD id);
    DWORD GETHANDLE();
    void INITIALIZE();
    void SHUTDOWN();

    ~Modulator() override;
    virtual void start();
    virtual void stop();
    virtual void AddModule(const char* text, DWORD id);

    void Respond(MSG* Msg);
    void Reflex();
};
