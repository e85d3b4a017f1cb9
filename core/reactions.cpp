/*
 * Handlers are kept in linked tables and fired either by a message number or by the value of a
 * watched word. A Reactor walks one table: Reflex fires each impulse whose word matches, while
 * Respond stops at the first match. A Coordinator owns two such tables and consults only ACTIVE,
 * so an impulse is switched off by moving it to INACTIVE, with its address unchanged. Switching it
 * on again appends it, so with A and B active, turning A off and on leaves the order B, A.
 */
#include "reactions.h"
#include "messages.h"

impulse::impulse(DWORD Message, pMF pFunc) : RESPOND(pFunc), VAR(nullptr), CONDITION(Message) {}

impulse::impulse(volatile DWORD* Var, DWORD Condition, pMF pFunc)
    : RESPOND(pFunc), VAR(Var), CONDITION(Condition)
{
}

impulse::impulse(impulse* i) : RESPOND(i->RESPOND), VAR(i->VAR), CONDITION(i->CONDITION) {}

impulse::~impulse() {}

// Clearing VAR is what turns a former reflex into a response, since Reflex skips impulses without
// a watched word.
void impulse::makeresponse(DWORD Message, pMF pFunc)
{
    CONDITION = Message;
    RESPOND = pFunc;
    VAR = nullptr;
}

void impulse::makereflex(volatile DWORD* Var, DWORD Condition, pMF pFunc)
{
    VAR = Var;
    CONDITION = Condition;
    RESPOND = pFunc;
}

// pN must be an object of the class whose member was bound, because the call goes through a NEXUS
// member pointer with no check of the real type.
void impulse::respond(NEXUS* pN) { (pN->*RESPOND)(); }

Reactor::Reactor() {}

Reactor::~Reactor()
{
    if (PRIMUS != nullptr && MAXIMUS != nullptr)
        DELETE_EVERY_NEXUS(this);
}

// Each word is read once, when its impulse is reached, so a value stored by
// one handler is seen by the impulses after it in this same pass.
void Reactor::Reflex(NEXUS* pN)
{
    if (PRIMUS == nullptr)
        return;
    impulse* current = static_cast<impulse*>(PRIMUS);
    while (current != nullptr) {
        if (current->VAR != nullptr && *current->VAR == current->CONDITION)
            current->respond(pN);
        // The link is read after the handler has run, so a handler must not delete its own impulse
        // or move it to the other table during this walk.
        current = static_cast<impulse*>(current->next);
    }
}

void Reactor::Respond(MSG* Msg, NEXUS* pN)
{
    if (PRIMUS == nullptr)
        return;
    for (impulse* current = static_cast<impulse*>(PRIMUS); current != nullptr;
         current = static_cast<impulse*>(current->next)) {
        // VAR is not tested, so a reflex in this table would also match on its CONDITION. Keeping
        // responses and reflexes in separate Coordinators, as Module's responder and reflexor
        // allow, avoids that.
        if (current->CONDITION == Msg->message) {
            current->respond(pN);
            // Nothing is read from the list after the handler, so it may switch its own impulse.
            return;
        }
    }
}

impulse* Reactor::DefineResponse(DWORD Message, pMF pFunc)
{
    impulse* i = new impulse(Message, pFunc);
    PUT_MAXIMUS(i);
    return i;
}

impulse* Reactor::DefineReflex(volatile DWORD* Var, DWORD Condition, pMF pFunc)
{
    impulse* i = new impulse(Var, Condition, pFunc);
    PUT_MAXIMUS(i);
    return i;
}

Coordinator::Coordinator() : ACTIVE(nullptr), INACTIVE(nullptr)
{
    ACTIVE = new Reactor;
    INACTIVE = new Reactor;
}

Coordinator::~Coordinator()
{
    if (ACTIVE != nullptr)
        delete ACTIVE;
    if (INACTIVE != nullptr)
        delete INACTIVE;
}

void Coordinator::Reflex(NEXUS* pN) { ACTIVE->Reflex(pN); }

void Coordinator::Respond(MSG* Msg, NEXUS* pN) { ACTIVE->Respond(Msg, pN); }

impulse* Coordinator::MakeResponse(DWORD Message, pMF pFunc)
{
    return ACTIVE->DefineResponse(Message, pFunc);
}

impulse* Coordinator::MakeReflex(volatile DWORD* Var, DWORD Condition, pMF pFunc)
{
    return ACTIVE->DefineReflex(Var, Condition, pFunc);
}

// Only addresses are compared and i is never dereferenced, so null simply gives 0.
int Reactor::HOLDS(const impulse* i) const
{
    for (const NEXUS* n = PRIMUS; n != nullptr; n = n->next)
        if (n == i)
            return 1;
    return 0;
}

// Only an impulse found in the list it leaves is moved; anything else
// (null, already switched, another Coordinator's) changes nothing.
void Coordinator::Activate(impulse* i)
{
    if (!INACTIVE->HOLDS(i))
        return;
    if (ACTIVE->HOLDS(i))
        return;
    INACTIVE->EXTRACT_NEXUS(i);
    ACTIVE->PUT_MAXIMUS(i);
}

void Coordinator::Deactivate(impulse* i)
{
    if (!ACTIVE->HOLDS(i))
        return;
    if (INACTIVE->HOLDS(i))
        return;
    ACTIVE->EXTRACT_NEXUS(i);
    INACTIVE->PUT_MAXIMUS(i);
}
