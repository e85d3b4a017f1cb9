/*
 * Checks that the lock calls really pin memory, by comparing the kernel's count of locked
 * kilobytes before and after each one.
 */
#include <gtest/gtest.h>

#include <stdio.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include "dpmi.h"

// ---- memory locks ----

static long lockedKb()
{
    FILE* f = fopen("/proc/self/status", "r");
    // Stays -1 if the file or its line is absent, which fails the comparison with 0.
    long kb = -1;
    char line[256];
    while (f && fgets(line, sizeof line, f))
        if (sscanf(line, "VmLck: %ld", &kb) == 1)
            break;
    if (f)
        fclose(f);
    return kb;
}

static void lockedfunction() {}

TEST(TextLocks, LockThePagesCoveringTheRange)
{
    struct rlimit lim;
    long page = sysconf(_SC_PAGESIZE);
    // Root is exempt from the limit. Others need four pages: two for the data and up to two for
    // the code.
    if (getuid() != 0 && (getrlimit(RLIMIT_MEMLOCK, &lim) != 0 || lim.rlim_cur < 4 * (rlim_t)page))
        GTEST_SKIP() << "no room to lock pages here";
#ifdef __SANITIZE_ADDRESS__
    // The address sanitizer turns mlock into a no-op: only the results show.
    const bool measured = false;
#else
    const bool measured = true;
#endif
    munlockall();
    ASSERT_EQ(lockedKb(), 0);

    alignas(4096) static char pages[3 * 4096];
    // Two bytes straddling a page boundary lock both pages.
    EXPECT_EQ(_go32_dpmi_lock_data(pages + page - 1, 2), 0);
    if (measured) {
        EXPECT_EQ(lockedKb(), 2 * page / 1024);
    }

    EXPECT_EQ(_go32_dpmi_lock_code(reinterpret_cast<void*>(&lockedfunction), 16), 0);
    if (measured) {
        // Only growth is checked, as 16 bytes of code may touch one page or two.
        EXPECT_GT(lockedKb(), 2 * page / 1024);
    }
    EXPECT_EQ(_go32_dpmi_lock_data(pages, 0), 0);
    munlockall();
}
