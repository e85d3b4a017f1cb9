/*
 * A message is copied field by field into a record that the receiver already has; a null source
 * leaves that record unchanged and makes copy return 0.
 */
#include "messages.h"

MSG::MSG() : hModule(0), message(0), wParam(0), lParam(0) {}

MSG::MSG(DWORD mhModule, DWORD mmessage, DWORD mwParam, DWORD mlParam)
    : hModule(mhModule), message(mmessage), wParam(mwParam), lParam(mlParam)
{
}

int MSG::copy(const MSG* m)
{
    if (m == nullptr)
        return 0;
    hModule = m->hModule;
    message = m->message;
    wParam = m->wParam;
    lParam = m->lParam;
    time = m->time;
    pt = m->pt;
    return 1;
}

void MSG::display(int, int) const {}

MSG::~MSG() {}

void copymessage(const MSG* src, MSG* dest)
{
    if (src != nullptr && dest != nullptr)
        dest->copy(src);
}
