// The user's interrupt (Ctrl-C) in a module call: the host side of
// interrupt.h, one branch per host. An entry makes one HostInterrupt on the
// calling thread, hands it to the core and raises after the core returned:
//
//     HostInterrupt interrupt;
//     const Status s = core(..., interrupt);
//     interrupt.raiseIfRequested();  // Ctrl-C: the call ends here
//     ... map s to the module's messages
//
// raiseIfRequested() also serves between the steps of an entry: it asks the
// host first when the core did not.
//
// Octave: the check reads octave_signal_caught (one volatile load) and, when
// a signal is pending, lets the host handle it (octave_quit()). An interrupt
// comes out of it as the host's own exception, which is kept and rethrown by
// raiseIfRequested: it unwinds the entry's frames (vectors and host memory
// are freed), and a try/catch in the user's code does not catch it, as with
// Octave's own functions. Any other signal is handled and the call goes on.
// MATLAB (not tested here): utIsInterruptPending(), then the error
// "MATLAB:interrupted"; the module links MATLAB's libut.
#ifndef MEX_INTERRUPT_H
#define MEX_INTERRUPT_H

#include "interrupt.h"
#include "mex.h"

#ifdef MATLAB_MEX_FILE
extern "C" bool utIsInterruptPending(void);
#else
#include <octave/quit.h>

#include <exception>
#endif

class HostInterrupt : public Interrupt {
public:
    HostInterrupt() : Interrupt(&check, this) {}

    void raiseIfRequested() {
        if (!requested()) return;
#ifdef MATLAB_MEX_FILE
        mexErrMsgIdAndTxt("MATLAB:interrupted", "Operation terminated by user during %s.",
                          mexFunctionName());
#else
        std::rethrow_exception(caught_);
#endif
    }

private:
#ifdef MATLAB_MEX_FILE
    static bool check(void*) { return utIsInterruptPending(); }
#else
    static bool check(void* self) {
        if (!octave_signal_caught) return false;
        try {
            octave_quit();
        } catch (...) {
            static_cast<HostInterrupt*>(self)->caught_ = std::current_exception();
            return true;
        }
        return false;
    }

    std::exception_ptr caught_;
#endif
};

#endif
