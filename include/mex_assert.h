// The assertion convention of every module: a failed check raises the host
// error "MATLAB:error" naming the condition, its line and its source file.
// The macros expand where they are used, so the message names the caller's
// file. Modules without the support library (target mex_assertions) include
// this header alone; mex_util.h includes it for the rest.
#ifndef MEX_ASSERT_H
#define MEX_ASSERT_H

#include "mex.h"

// Raises the host error "MATLAB:error" naming the failed condition, its line
// and its file. The host does not return from the error call.
#define ASSERT(expr)                                                              \
    do {                                                                          \
        if (!(expr))                                                              \
            mexErrMsgIdAndTxt("MATLAB:error",                                     \
                              "!! Assert '%s' failed on line %d in file '%s'\n",  \
                              #expr, __LINE__, __FILE__);                         \
    } while (0)

// Unconditional failure carrying only the location.
#define ERROR_HERE \
    mexErrMsgIdAndTxt("MATLAB:error", "line %d in file '%s'\n", __LINE__, __FILE__)

#endif
