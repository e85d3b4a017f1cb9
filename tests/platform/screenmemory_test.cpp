#include <gtest/gtest.h>

#include <errno.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

#include "screenmemory.h"

namespace {

const size_t size = 640 * 480 * 4;

bool exists(int id, shmid_ds* ds)
{
    return shmctl(id, IPC_STAT, ds) == 0;
}

// A segment made by another process, as the X server or another program
// makes its own.
int madeByAChild()
{
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    const pid_t child = fork();
    if (child == 0) {
        int id = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
        ssize_t ignored = write(fds[1], &id, sizeof id);
        (void)ignored;
        _exit(0);
    }
    int id = -1;
    if (read(fds[0], &id, sizeof id) != sizeof id)
        id = -1;
    waitpid(child, nullptr, 0);
    close(fds[0]);
    close(fds[1]);
    return id;
}

}  // namespace

// Its own segments, attached or not yet, are marked and go with their last
// detach; one that another process made is left as it is.
TEST(ScreenMemory, OwnSegmentsGoWithTheirLastDetachOthersStay)
{
    const int attached = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    const int unattached = shmget(IPC_PRIVATE, size, IPC_CREAT | 0600);
    const int others = madeByAChild();
    ASSERT_GE(attached, 0) << strerror(errno);
    ASSERT_GE(unattached, 0) << strerror(errno);
    ASSERT_GE(others, 0);
    char* mem = static_cast<char*>(shmat(attached, nullptr, 0));
    ASSERT_NE(mem, reinterpret_cast<char*>(-1)) << strerror(errno);
    strcpy(mem, "pixels");

    release_screen_memory();

    shmid_ds ds;
    ASSERT_TRUE(exists(attached, &ds)) << "an attached segment lives on";
    EXPECT_TRUE(ds.shm_perm.mode & SHM_DEST) << "marked for removal";
    EXPECT_STREQ(mem, "pixels") << "drawing goes on through it";
    EXPECT_FALSE(exists(unattached, &ds)) << "nothing holds it: gone at once";
    ASSERT_TRUE(exists(others, &ds));
    EXPECT_FALSE(ds.shm_perm.mode & SHM_DEST) << "another process's segment is not ours to mark";

    shmdt(mem);
    EXPECT_FALSE(exists(attached, &ds)) << "gone with its last detach";
    shmctl(others, IPC_RMID, nullptr);
}
