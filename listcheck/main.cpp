#include "number.h"
#include <cerrno>
#include <cstdio>
#include <cstring>

static int write_error = 0;  // errno of the first write that failed

static void written(int result)
{
    if (result < 0 && write_error == 0)
        write_error = errno != 0 ? errno : EIO;
}

int main()
{
    written(std::printf("start\n"));
    numberlist* list = new numberlist("List with 4 NEXUS");
    list->add_number(1);
    list->add_number(3);
    list->add_number(5);
    list->add_number(6);
    written(std::printf("before add_number_primus\n"));
    list->show();
    list->add_number(2);
    list->add_number(4);
    list->add_number(7);
    written(std::printf("after add_number_primus\n"));
    for (number* n = static_cast<number*>(list->PRIMUS); n != nullptr; n = ++(*n))
        n->coordinator->Reflex(n);
    list->show();
    delete list;
    written(std::printf("end"));
    written(std::printf("done"));
    // Redirected output is fully buffered: most write failures show only
    // here, and the error flag also covers the numbers' own texts.
    written(std::fflush(stdout) == 0 ? 0 : -1);
    written(std::ferror(stdout) ? -1 : 0);
    written(std::fclose(stdout) == 0 ? 0 : -1);
    if (write_error != 0) {
        std::fprintf(stderr, "listcheck: cannot write the output: %s\n",
                     std::strerror(write_error));
        return 1;
    }
    return 0;
}
