/*
 * A module passes messages and reflexes to its own coordinator first and then to each console in
 * list order. The consoles receive the module's copy, including whatever its responder changed in
 * it. The module owns its consoles and deletes them when it goes.
 */
#include "module.h"
#include <cstring>

Module::Module(const char* n, DWORD id)
    : ID(0), NAME(nullptr), active(0), hMODULE(0), responder(nullptr), reflexor(nullptr),
      iStart(nullptr), iStop(nullptr), MSGQ(nullptr), cMSG(nullptr)
{
    initialize(n, id);
}

void Module::initialize(const char* n, DWORD id)
{
    // Has to be set before consoles are added, since AddConsole hands it on to them.
    hMODULE = GetModuleHandle();
    ID = id;
    NAME = new char[std::strlen(n) + 1];
    cMSG = new MSG;
    std::strcpy(NAME, n);
    responder = new Coordinator;
    reflexor = new Coordinator;
    active = 0;
}

void Module::INITIALIZE() {}

void Module::SHUTDOWN() {}

Module::~Module()
{
    delete responder;
    delete reflexor;
    delete cMSG;
    delete[] NAME;
    DELETE_EVERY_NEXUS(this);
}

void Module::start()
{
    if (active == 0)
        active = 1;
}

void Module::stop()
{
    if (active == 1)
        active = 0;
}

void Module::AddConsole(const char* text, DWORD id) { PUT_MAXIMUS(new Console(hMODULE, text, id)); }

void Module::Respond(MSG* Msg)
{
    cMSG->copy(Msg);
    responder->Respond(cMSG, this);
    NEXUS* current = PRIMUS;
    while (current != nullptr) {
        static_cast<Console*>(current)->Respond(cMSG);
        // Read after the console has answered, so one appended meanwhile is still visited.
        current = current->next;
    }
}

void Module::Reflex()
{
    reflexor->Reflex(this);
    NEXUS* current = PRIMUS;
    while (current != nullptr) {
        static_cast<Console*>(current)->Reflex();
        current = current->next;
    }
}
