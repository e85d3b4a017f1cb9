// Impulses and the reaction tables that fire them.
#pragma once
#include "flags.h"
#include "lists.h"

class MSG;

// A response (bound to a message number) or a reflex (bound to a watched
// word and the value it must hold). The watched word may be written by the
// mouse callback, so it is read through a volatile pointer.
class impulse : public NEXUS {
public:
    pMF RESPOND;
    volatile DWORD* VAR;  // null for a response
    DWORD CONDITION;      // message number, or the value VAR must equal

    impulse(DWORD Message, pMF pFunc);
    impulse(volatile DWORD* Var, DWORD Condition, pMF pFunc);
    impulse(impulse* i);
    ~impulse() override;

    void makeresponse(DWORD Message, pMF pFunc);
    void makereflex(volatile DWORD* Var, DWORD Condition, pMF pFunc);
    void respond(NEXUS* pN);
};

class Reactor : public ROTI {
public:
    Reactor();
    Reactor(const Reactor&) = delete;  // a copy would free the same impulses twice
    Reactor& operator=(const Reactor&) = delete;
    ~Reactor() override;  // deletes every impulse of the list
    virtual void Reflex(NEXUS* pN);
    virtual void Respond(MSG* Msg, NEXUS* pN);

    impulse* DefineResponse(DWORD Message, pMF pFunc);
    impulse* DefineReflex(volatile DWORD* Var, DWORD Condition, pMF pFunc);
    int HOLDS(const impulse* i) const;  // 1 when i is in this list, by identity
};

// Not a list node; deleted through its own type, so nothing derives from it.
class Coordinator final {
public:
    Reactor* ACTIVE;
    Reactor* INACTIVE;

    Coordinator();
    Coordinator(const Coordinator&) = delete;  // a copy would free the same tables twice
    Coordinator& operator=(const Coordinator&) = delete;
    ~Coordinator();
    virtual void Reflex(NEXUS* pN);
    virtual void Respond(MSG* Msg, NEXUS* pN);

    impulse* MakeResponse(DWORD Message, pMF pFunc);
    impulse* MakeReflex(volatile DWORD* Var, DWORD Condition, pMF pFunc);
    void Activate(impulse* i);
    void Deactivate(impulse* i);
};
