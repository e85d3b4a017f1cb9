/*
 * A leaf answers a message by copying it into its own record and running its responder on that
 * copy, so the sender's record is not what the responder gets.
 */
#include "component.h"
#include <cstring>

Component::Component(DWORD hMOD, const char* text, DWORD id)
    : hMODULE(0), ID(0), NAME(nullptr), MSG_BIN(nullptr), cMSG(nullptr), reflexor(nullptr),
      responder(nullptr)
{
    hMODULE = hMOD;
    ID = id;
    NAME = new char[std::strlen(text) + 1];
    std::strcpy(NAME, text);
    reflexor = new Coordinator;
    responder = new Coordinator;
    cMSG = new MSG;
}

Component::~Component()
{
    delete cMSG;
    delete[] NAME;
    delete reflexor;
    delete responder;
}

void Component::Respond(MSG* Msg)
{
    cMSG->copy(Msg);
    responder->Respond(cMSG, this);
}

void Component::Reflex() { reflexor->Reflex(this); }

// The cast holds only while every node in the list is a Component.
Component* Component::operator++() { return static_cast<Component*>(next); }
