// Intrusive doubly linked lists. A list holds no storage of its own and
// never frees a node; owners free their nodes.
#pragma once

class NEXUS {
public:
    NEXUS* next;
    NEXUS* previous;

    NEXUS();
    virtual ~NEXUS();  // does not unlink

    int IS_PRIMUS() const;
    int IS_MAXIMUS() const;
    int IS_INTERNEXUS() const;
    int IS_UNUSNEXUS() const;
    NEXUS* GET_NEXT() const;
    NEXUS* operator++();  // yields next; changes nothing
};

// Handler of every impulse and of FOR_EACH: a parameterless member function
// of any class derived from NEXUS.
typedef void (NEXUS::*pMF)();

// Turns &Class::member into a pMF.
#define PMF(member) static_cast<pMF>(&member)

class ROTI : public NEXUS {
public:
    NEXUS* PRIMUS;
    NEXUS* MAXIMUS;
    NEXUS* PROXIMUS;  // cursor: set by callers; DELETE_NEXUS moves it off a node it frees
    NEXUS* BUFF;

    ROTI();
    ~ROTI() override;  // frees and unlinks nothing

    void PUT_PRIMUS(NEXUS* p);
    void PUT_MAXIMUS(NEXUS* p);
    void PUT_BEFORE_NEXUS(NEXUS* p, NEXUS* q);
    void PUT_AFTER_NEXUS(NEXUS* p, NEXUS* q);
    void PUT_BEFORE_PROXIMUS(NEXUS* p);
    void PUT_AFTER_PROXIMUS(NEXUS* p);
    void XFER(NEXUS* n, ROTI* r);
    void EXTRACT_NEXUS(NEXUS* p);
    void DELETE_NEXUS(NEXUS* p);
    void FOR_EACH(pMF pFunc);
};

// For owners: deletes every node of the list from PRIMUS on, reading each
// successor before the delete. The nodes are not unlinked and the list's
// own fields are left as they were.
void DELETE_EVERY_NEXUS(ROTI* list);
