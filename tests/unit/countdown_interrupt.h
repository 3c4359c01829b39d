// Test helper for the cores that poll the user's interrupt (interrupt.h): an
// Interrupt whose check counts its calls and says yes at the yesAt-th (never,
// for 0), so that a test can stop a core at any of its polls.
#ifndef COUNTDOWN_INTERRUPT_H
#define COUNTDOWN_INTERRUPT_H

#include "interrupt.h"

struct CountdownInterrupt {
    int calls = 0;
    int yesAt;
    Interrupt interrupt;

    explicit CountdownInterrupt(int yesAt_) : yesAt(yesAt_), interrupt(&check, this) {}

    static bool check(void* self) {
        auto* c = static_cast<CountdownInterrupt*>(self);
        return ++c->calls == c->yesAt;
    }
};

#endif
