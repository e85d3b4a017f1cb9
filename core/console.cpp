#include "console.h"
#include <cstring>

Console::Console(DWORD hMOD, const char* n, DWORD id)
    : hMODULE(0), ID(0), NAME(nullptr), active(0), cMSG(nullptr), responder(nullptr),
      reflexor(nullptr), iStart(nullptr), iStop(nullptr), MSGQ(nullptr)
{
    initialize(hMOD, n, id);
}

void Console::initialize(DWORD hMOD, const char* n, DWORD id)
{
    hMODULE = hMOD;
    ID = id;
    NAME = new char[std::strlen(n) + 1];
    cMSG = new MSG;
    std::strcpy(NAME, n);
    responder = new Coordinator;
    reflexor = new Coordinator;
    active = 0;
}

// Components are deleted in list order without unlinking; each successor is
// read before its node goes.
Console::~Console()
{
    delete responder;
    delete reflexor;
    delete cMSG;
    delete[] NAME;
    DELETE_EVERY_NEXUS(this);
}

void Console::start()
{
    if (active == 0)
        active = 1;
}

void Console::stop()
{
    if (active == 1)
        active = 0;
}

void Console::AddComponent(DWORD hMOD, const char* text, DWORD id)
{
    PUT_MAXIMUS(new Component(hMOD, text, id));
}

// The components get the console's copy, as the console's own response
// may have left it.
void Console::Respond(MSG* Msg)
{
    cMSG->copy(Msg);
    responder->Respond(cMSG, this);
    Component* c = static_cast<Component*>(PRIMUS);
    while (c != nullptr) {
        c->Respond(cMSG);
        c = ++(*c);
    }
}

void Console::Reflex()
{
    reflexor->Reflex(this);
    Component* c = static_cast<Component*>(PRIMUS);
    while (c != nullptr) {
        c->Reflex();
        c = ++(*c);
    }
}
