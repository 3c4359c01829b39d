// The boundary between a module and its host: no C++ exception leaves a
// module unconverted. An entry file writes its body as a function and names
// it once, below it:
//
//     static void entry(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
//         ...
//     }
//     MEX_ENTRY(entry)
//
// MEX_ENTRY defines mexFunction, which runs the body and passes on untouched
// the host's own exceptions: under Octave its errors (ASSERT and every other
// mexErrMsg*), its interrupt and its exit are C++ exceptions too, and
// std::bad_alloc becomes its out-of-memory error. Any other std::exception (a
// std::length_error from a vector too long, ...) would end the session, so it
// becomes the error "MATLAB:error" with the message
//     "!! Exception '<what()>' (<type>) in module '<module>'\n"
// raised once the exception is gone. Under MATLAB (not tested here),
// std::bad_alloc becomes "MATLAB:nomem" and only exceptions of the standard
// library's own types are converted, so that the host's pass.
#ifndef MEX_ENTRY_H
#define MEX_ENTRY_H

#include "mex.h"

#ifndef MATLAB_MEX_FILE
#include <octave/quit.h>
#endif

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <new>
#include <typeinfo>

using MexBody = void (*)(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]);

// The readable name of a type, into text.
inline void mexTypeName(const std::type_info& type, char* text, std::size_t size) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::snprintf(text, size, "%s", status == 0 && name ? name : type.name());
    std::free(name);
}

inline void mexBoundary(MexBody body, int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) {
    char what[512];
    char type[128];
    bool outOfMemory = false;
    try {
        body(nlhs, plhs, nrhs, prhs);
        return;
    }
#ifndef MATLAB_MEX_FILE
    catch (const octave::execution_exception&) {
        throw;
    } catch (const octave::interrupt_exception&) {
        throw;
    } catch (const octave::exit_exception&) {
        throw;
    } catch (const std::bad_alloc&) {
        throw;
    }
#else
    catch (const std::bad_alloc&) {
        outOfMemory = true;
    }
#endif
    catch (const std::exception& e) {
#ifdef MATLAB_MEX_FILE
        const char* mangled = typeid(e).name();
        if (std::strncmp(mangled, "St", 2) != 0 && std::strncmp(mangled, "NSt", 3) != 0) throw;
#endif
        std::snprintf(what, sizeof what, "%s", e.what());
        mexTypeName(typeid(e), type, sizeof type);
    }
    // The host's error is raised here, outside every handler.
    if (outOfMemory) mexErrMsgIdAndTxt("MATLAB:nomem", "Out of memory.");
    mexErrMsgIdAndTxt("MATLAB:error", "!! Exception '%s' (%s) in module '%s'\n", what, type,
                      mexFunctionName());
}

#define MEX_ENTRY(body)                                                            \
    void mexFunction(int nlhs, mxArray* plhs[], int nrhs, const mxArray* prhs[]) { \
        mexBoundary(body, nlhs, plhs, nrhs, prhs);                                 \
    }

#endif
