#include "screenmemory.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

static void release_if_ours(int id, pid_t self)
{
    shmid_ds ds;
    if (shmctl(id, IPC_STAT, &ds) == 0 && ds.shm_cpid == self)
        shmctl(id, IPC_RMID, nullptr);
}

void release_screen_memory()
{
    const pid_t self = getpid();
    // The system's table of segments, walked by index: the creator's pid
    // tells ours, whether attached yet or not.
    shm_info info;
    const int last = shmctl(0, SHM_INFO, reinterpret_cast<shmid_ds*>(&info));
    for (int index = 0; index <= last; index++) {
        shmid_ds ds;
        const int id = shmctl(index, SHM_STAT, &ds);
        if (id >= 0 && ds.shm_cpid == self)
            shmctl(id, IPC_RMID, nullptr);
    }
    // The walk is slow on a full table, and the library attaches a segment
    // at once after making it: one made meanwhile shows among the process's
    // own mappings, quick to read, with its id in the inode column.
    if (FILE* maps = std::fopen("/proc/self/maps", "r")) {
        char line[512];
        while (std::fgets(line, sizeof line, maps)) {
            unsigned long id;
            if (std::strstr(line, "/SYSV") &&
                std::sscanf(line, "%*s %*s %*s %*s %lu", &id) == 1)
                release_if_ours(static_cast<int>(id), self);
        }
        std::fclose(maps);
    }
}
