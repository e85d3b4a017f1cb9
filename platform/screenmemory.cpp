#include "screenmemory.h"

#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

void release_screen_memory()
{
    // The system's table of segments, walked by index; the creator's pid
    // tells ours, whether attached yet or not.
    shm_info info;
    const int last = shmctl(0, SHM_INFO, reinterpret_cast<shmid_ds*>(&info));
    const pid_t self = getpid();
    for (int index = 0; index <= last; index++) {
        shmid_ds ds;
        const int id = shmctl(index, SHM_STAT, &ds);
        if (id >= 0 && ds.shm_cpid == self)
            shmctl(id, IPC_RMID, nullptr);
    }
}
