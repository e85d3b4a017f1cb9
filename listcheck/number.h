// The list check program's numbers and their list.
#pragma once
#include "flags.h"
#include "lists.h"
#include "reactions.h"

class number : public NEXUS {
public:
    DWORD value;  // watched by both reflexes; never changes
    impulse* ipSHOW2;
    impulse* ipSHOW;  // switched off at construction
    Coordinator* coordinator;

    number(unsigned int v);
    number(const number&) = delete;  // a copy would free the same Coordinator twice
    number& operator=(const number&) = delete;
    ~number() override;

    void show();   // place text and a tab
    void show2();  // place text, a blank and a line end
    number* operator++();
};

class numberlist : public ROTI {
public:
    char* listname;

    numberlist(const char* name);
    numberlist(const numberlist&) = delete;  // a copy would free the same name and nodes twice
    numberlist& operator=(const numberlist&) = delete;
    ~numberlist() override;

    void add_number(unsigned int v);
    void add_before_number(unsigned int v, unsigned int key);
    void add_after_number(unsigned int v, unsigned int key);
    void show();
};
