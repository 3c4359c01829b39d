// MAT-file writing with the three operations of the MATLAB external
// interface. MATLAB's own mex builds (MATLAB_MEX_FILE) use the host's MAT-file
// library; other hosts, such as Octave, get this layer, which writes level-5
// MAT-files that MATLAB and Octave's load read.
#ifndef MEX_MATFILE_H
#define MEX_MATFILE_H

#include "mex.h"

#ifdef MATLAB_MEX_FILE
#include "mat.h"
#else

struct MATFile;

// mode "w": a new file at path (an existing one is replaced). Null when the
// file cannot be made, or for any other mode.
MATFile* matOpen(const char* path, const char* mode);
// Writes A as variable name: full and sparse arrays of every numeric class,
// logical and char arrays (real or complex), and cell and struct arrays of
// them. 0 on success; non-zero for a null argument, an array of any other
// class, a sparse array too large for the format, or a failed write.
int matPutVariable(MATFile* file, const char* name, const mxArray* A);
// Closes file and releases it; 0 when everything written reached the file.
int matClose(MATFile* file);

#endif
#endif
