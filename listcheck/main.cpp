#include "number.h"
#include <cerrno>
#include <cstdio>
#include <cstring>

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
    // One check for every write, the numbers' own included: redirected
    // output is fully buffered, so most failures show only at the flush, and
    // the stream's error flag keeps any that came before it.
    int failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
    int error = errno;
    if (std::fclose(stdout) != 0 && !failed) {
        failed = 1;
        error = errno;
    }
    if (failed) {
        std::fprintf(stderr, "listcheck: cannot write the output: %s\n",
                     std::strerror(error != 0 ? error : EIO));
        return 1;
    }
    return 0;
}
