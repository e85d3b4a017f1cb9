#include "signals.h"

#include <signal.h>

static const int watched[] = {SIGINT, SIGTERM};
static struct sigaction noted[2];

void note_signal_handling()
{
    for (int i = 0; i < 2; i++)
        sigaction(watched[i], nullptr, &noted[i]);
}

void restore_signal_handling()
{
    for (int i = 0; i < 2; i++)
        sigaction(watched[i], &noted[i], nullptr);
}
