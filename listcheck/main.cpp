#include "number.h"
#include <cstdio>

int main()
{
    std::printf("start\n");
    numberlist* list = new numberlist("List with 4 NEXUS");
    list->add_number(1);
    list->add_number(3);
    list->add_number(5);
    list->add_number(6);
    std::printf("before add_number_primus\n");
    list->show();
    list->add_number(2);
    list->add_number(4);
    list->add_number(7);
    std::printf("after add_number_primus\n");
    for (number* n = static_cast<number*>(list->PRIMUS); n != nullptr; n = ++(*n))
        n->coordinator->Reflex(n);
    list->show();
    delete list;
    std::printf("end");
    std::printf("done");
    std::fflush(stdout);
    return 0;
}
