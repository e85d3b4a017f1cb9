/*
 * The root runs its own coordinator first and then walks its modules in list order. A message is
 * copied into the root's record before its responder sees it, and the address decides whether all
 * modules or a single one get it next. A reflex pass has no address and goes to every module. The
 * root owns its modules, and its destructor deletes them.
 */
#include "modulator.h"
#include <cstring>

Modulator::Modulator(const char* n, DWORD id)
    : ID(0), NAME(nullptr), active(0), hMODULE(0), handleholder(0), responder(nullptr),
      reflexor(nullptr), iStart(nullptr), iStop(nullptr), MSGQ(nullptr), cMSG(nullptr)
{
    initialize(n, id);
}

void Modulator::initialize(const char* n, DWORD id)
{
    hMODULE = 0;
    handleholder = 0;
    ID = id;
    NAME = new char[std::strlen(n) + 1];
    cMSG = new MSG;
    std::strcpy(NAME, n);
    responder = new Coordinator;
    reflexor = new Coordinator;
    active = 0;
}

// Yields 1 first, then 2. This count is the root's own; modules take their handles from
// GetModuleHandle instead.
DWORD Modulator::GETHANDLE() { return ++handleholder; }

void Modulator::INITIALIZE() {}

void Modulator::SHUTDOWN() {}

Modulator::~Modulator()
{
    delete cMSG;
    delete responder;
    delete reflexor;
    delete[] NAME;
    DELETE_EVERY_NEXUS(this);
}

void Modulator::start()
{
    if (active == 0)
        active = 1;
}

void Modulator::stop()
{
    if (active == 1)
        active = 0;
}

void Modulator::AddModule(const char* text, DWORD id) { PUT_MAXIMUS(new Module(text, id)); }

// Routing looks at the incoming record's address: a broadcast goes on as the
// root's copy, an addressed message as the caller passed it, and only to the
// first module holding that handle.
void Modulator::Respond(MSG* Msg)
{
    cMSG->copy(Msg);
    responder->Respond(cMSG, this);
    if (Msg->hModule == 0) {
        NEXUS* current = PRIMUS;
        while (current != nullptr) {
            // The qualified name calls Module's version directly, so an override in a derived
            // class would not run.
            static_cast<Module*>(current)->Module::Respond(cMSG);
            current = current->next;
        }
    } else {
        for (NEXUS* current = PRIMUS; current != nullptr; current = current->next) {
            Module* m = static_cast<Module*>(current);
            if (m->hMODULE == Msg->hModule) {
                m->Module::Respond(Msg);
                break;
            }
        }
    }
}

void Modulator::Reflex()
{
    reflexor->Reflex(this);
    NEXUS* current = PRIMUS;
    while (current != nullptr) {
        static_cast<Module*>(current)->Module::Reflex();
        current = current->next;
    }
}
